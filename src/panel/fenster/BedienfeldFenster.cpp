#include "panel/fenster/BedienfeldFenster.h"

#include "devices/fenster/KST.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmDZORM.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "shots/fenster/MausKonvention.h"
#include "target/Farbe.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <cmath>

namespace rux {

namespace {

constexpr const char* BildNamen[4] = {"imgMenueknopf_Start", "imgMenueknopf_Zoom", "imgMenueKnopf_Druck",
                                      "imgMenueKnopf_Match"};
constexpr const char* BeschriftungNamen[4] = {"Menueknopf_Start", "Menueknopf_Zoom", "MenueKnopf_Druck",
                                              "MenueKnopf_Match"};
constexpr double BildLinks[4] = {0, 1560, 3000, 4440};

void Platzieren(QWidget* w, const TwipRechteck& r)
{
    w->setGeometry(Form::TwRect(r.Links, r.Oben, r.Breite, r.Hoehe));
}

} // namespace

BedienfeldFenster::BedienfeldFenster()
    : PanelFenster(QString::fromLatin1(FormName), Bedienfeld())
    , modul_(Bedienfeld())
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setAutoFillBackground(true);
    setFont(ArialSchrift(15.75, true, true));
    FensterBauer b(this);
    resize(Tw(7215), Tw(810));  // the lane layout sizes it
    for (int i = 0; i < 4; ++i) {
        QLabel* bild = b.Beschriftung(QString::fromLatin1(BildNamen[i]), BildLinks[i], 0, 1335, 675);
        bild->setScaledContents(true);
        bild->setFrameStyle(QFrame::Box | QFrame::Plain);
        bild->setLineWidth(1);
        bilder_[i] = bild;
    }
    for (int i = 0; i < 4; ++i) {
        QLabel* l = b.Beschriftung(QString::fromLatin1(BeschriftungNamen[i]), BildLinks[i], 240, 1335, 375);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setFont(ArialSchrift(18, true, true));
        beschriftungen_[i] = l;
    }
    // The convention takes right and middle presses everywhere; the labels' own filter,
    // installed after it, sees every press first (the START label hides the camera for
    // any button).
    MausKonventionInstallieren(this);
    for (QLabel* l : bilder_)
        l->installEventFilter(this);
    for (QLabel* l : beschriftungen_)
        l->installEventFilter(this);

    connect(&modul_, &BedienfeldForm::GesichtGeaendert, this, &BedienfeldFenster::gesichtZeigen);
    connect(&modul_, &BedienfeldForm::Angeordnet, this, &BedienfeldFenster::anordnen);
    connect(&modul_, &BedienfeldForm::Zurueckgesetzt, this, &BedienfeldFenster::zuruecksetzen);
    modulFolgen();

    // The load steps run when the window loads, as they always did: the keys are laid out
    // for the work area known by then, and the faces read from the settings.
    modul_.Form_Load();
    for (int i = 0; i < 4; ++i)
        gesichtZeigen(i, true);
    freigabeUebernehmen();
}

void BedienfeldFenster::zuruecksetzen()
{
    for (QLabel* bild : bilder_)
        bild->clear();
    resize(Tw(7215), Tw(810));
}

// ---- layout ----------------------------------------------------------------------------

void BedienfeldFenster::anordnen()
{
    const KnoepfeLayout& layout = modul_.Anordnung();
    resize(Tw(modul_.Breite()), height());
    if (!(layout.W > 0))
        return;
    const int groesse = schriftGroesseAnpassen(layout.Ziel);
    for (int i = 0; i < 4; ++i) {
        Platzieren(bilder_[i], layout.Bild(i));
        Platzieren(beschriftungen_[i], layout.Beschriftung(i));
        // A fit that found no size keeps the labels' 18 pt.
        if (groesse > 0) {
            QFont lf = beschriftungen_[i]->font();
            lf.setPointSize(groesse);
            beschriftungen_[i]->setFont(lf);
        }
    }
}

int BedienfeldFenster::schriftGroesseAnpassen(int ziel)
{
    const double twipsProPixel = 1440.0 / (logicalDpiY() > 0 ? logicalDpiY() : 96);
    const double twipsProEinheit =
        modul_.Anordnung().TwipsProEinheitY > 0 ? modul_.Anordnung().TwipsProEinheitY : 8.1;
    QFont f = font();
    return rux::SchriftGroesseAnpassen(
        ziel,
        [&](int s) {
            f.setPointSize(s);
            return QFontMetricsF(f, this).height() * twipsProPixel / twipsProEinheit;
        },
        [&](int s) {
            // The window takes the size found, as the size the font engine reports.
            f.setPointSize(s);
            setFont(f);
            return static_cast<int>(std::lround(font().pointSizeF()));
        });
}

// ---- faces -----------------------------------------------------------------------------

void BedienfeldFenster::gesichtZeigen(int k, bool bildNeu)
{
    const BedienfeldForm::Flaeche f = modul_.Gesicht(static_cast<BedienfeldForm::Knopf>(k));
    if (bildNeu) {
        if (f.Bild.isEmpty())
            bilder_[k]->clear();
        else
            bilder_[k]->setPixmap(FlaechenBild(f.Bild));
    }
    if (beschriftungen_[k]->text() != f.Caption)
        beschriftungen_[k]->setText(f.Caption);
    const QColor farbe = FarbeAusNummer(f.Farbe);
    QPalette p = beschriftungen_[k]->palette();
    if (p.color(QPalette::WindowText) != farbe) {
        p.setColor(QPalette::WindowText, farbe);
        beschriftungen_[k]->setPalette(p);
    }
}

// ---- mouse -----------------------------------------------------------------------------

bool BedienfeldFenster::eventFilter(QObject* obj, QEvent* ev)
{
    // A double click is the second press of the button.
    if (ev->type() != QEvent::MouseButtonPress && ev->type() != QEvent::MouseButtonDblClick)
        return Form::eventFilter(obj, ev);
    const auto taste = static_cast<QMouseEvent*>(ev)->button();
    for (int i = 0; i < 4; ++i) {
        if (obj == beschriftungen_[i]) {
            modul_.BeschriftungGedrueckt(static_cast<BedienfeldForm::Knopf>(i), taste);
            // Right and middle go on to the convention.
            return taste != Qt::RightButton && taste != Qt::MiddleButton;
        }
        if (obj == bilder_[i])
            return true;  // the pictures have no mouse handlers of their own
    }
    return Form::eventFilter(obj, ev);
}

// ---- the windows the buttons reach -----------------------------------------------------

void BedienfeldFensterAnschliessen()
{
    static bool angeschlossen = false;
    if (angeschlossen)
        return;
    angeschlossen = true;
    BedienfeldForm& m = Bedienfeld();
    QObject::connect(&m, &BedienfeldForm::PreisSchiessenZeigen, &m, [] { frmPreisSchiessen().Show(); });
    QObject::connect(&m, &BedienfeldForm::PreisSchiessenVerbergen, &m, [] { frmPreisSchiessen().Hide(); });
    QObject::connect(&m, &BedienfeldForm::KSTZeigen, &m, [] {
        KST().Load();
        KST().Show();
    });
    QObject::connect(&m, &BedienfeldForm::DZORMZeigen, &m, [] { frmDZORM().show(); });
    QObject::connect(&m, &BedienfeldForm::KameraVerbergen, &m, [] { frmCamera().Hide(); });
    QObject::connect(&m, &BedienfeldForm::BarcodeScannerStoppen, &m, [] { frmBarcodeScanner().BCSStoppen(); });
}

} // namespace rux
