#include "target/Scheibe.h"

#include "config/Definitionen.h"
#include "config/Fenster.h"
#include "platform/vb.h"

namespace rux {

namespace {

// The target window until the target view is built: a borderless window with the real
// name, so the layout can place it.
class ScheibePlatzhalterFenster : public Form {
public:
    static constexpr const char* FormName = "Scheibe";
    ScheibePlatzhalterFenster()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowFlag(Qt::FramelessWindowHint);
    }
};

} // namespace

Form& ScheibeForm::Fenster()
{
    return ::rux::Fenster::Laden<ScheibePlatzhalterFenster>();
}

void ScheibeForm::UniversalTarget_ZoomLesen(int pIndex, double& pXPos, double& pYPos,
                                            double& pActRange, double& pDisRange, QString& pText,
                                            int16_t& pISSFZoom) const
{
    const int liste = (AktScheibenIndex == 1) ? 1 : 0;
    const QStringList& zeilen = lbxZoomLevels[liste];
    if (pIndex < 0 || pIndex >= zeilen.size())
        return;
    const QString& zeile = zeilen[pIndex];
    if (!zeile.startsWith(QLatin1Char('A'), Qt::CaseInsensitive))
        return;
    const QStringList f = zeile.split(QLatin1Char(';'));
    const auto feld = [&](int i) { return i < f.size() ? vb::Val(f[i]) : 0.0; };
    const int art = DefGanz(AktScheibe.ScheibenArt);
    const double faktor = (art == 3000 || art == 3100) ? 0.254 : 1.0;
    pXPos = feld(1) * faktor;
    pYPos = feld(2) * faktor;
    pActRange = feld(3) * faktor;
    pDisRange = feld(4) * faktor;
    pText = f.size() > 5 ? f[5] : QString();
    const double zoom = feld(6);
    pISSFZoom = static_cast<int16_t>(zoom >= -32768 && zoom <= 32767 ? vb::RoundHalfEven(zoom) : 0);
}

void ScheibeZuruecksetzen()
{
    ZoomIndex = 0;
    SichtBreite = 0;
    SichtBreiteBasis = 0;
    BezugsRingFaktor = 0;
    FlaecheProzent = 0;
    RandProzent = 0;
    ScheibeDruckLayout = 0;
    AktScheibenIndex = 0;
    ZielbildBasisDatei = QString{};
    PanRichtungX = std::array<int16_t, 9>{};
    PanRichtungY = std::array<int16_t, 9>{};
}

} // namespace rux
