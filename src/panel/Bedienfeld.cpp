#include "panel/Bedienfeld.h"

#include "config/Einstellungen.h"
#include "config/Fenster.h"
#include "lang/Sprache.h"
#include "platform/Paths.h"
#include "shots/Tabellen.h"

#include <QFile>

namespace rux {

namespace {

// The control panel window until the panel is built: a borderless window with the real
// name, so the layout can place it.
class BedienfeldPlatzhalterFenster : public Form {
public:
    static constexpr const char* FormName = "Bedienfeld";
    BedienfeldPlatzhalterFenster()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowFlag(Qt::FramelessWindowHint);
    }
};

} // namespace

Form& BedienfeldForm::Fenster()
{
    return ::rux::Fenster::Laden<BedienfeldPlatzhalterFenster>();
}

void BedienfeldForm::gesichtSetzen(const char* gesicht, const char* bild, const QString& caption)
{
    MenueKnopf_Match.Gesicht = QString::fromLatin1(gesicht);
    // A missing picture file is ignored: the button keeps the picture it has.
    const QString datei = platform::SafeJoin(platform::ProgramFolder(), QString::fromLatin1(bild));
    if (!datei.isEmpty() && QFile::exists(datei))
        MenueKnopf_Match.Bild = datei;
    MenueKnopf_Match.Caption = caption;
    MenueKnopf_Match.ForeColor = FarbCode(LinienEinstellungen.BedienfeldFarbe);
}

void BedienfeldForm::Match_Knopf()
{
    gesichtSetzen("Match_Knopf", "QNameAkt.bmp", Sprache.Bedienfeld.Match);
}

void BedienfeldForm::Probe_Knopf()
{
    gesichtSetzen("Probe_Knopf", "QNameAkt.bmp", Sprache.Bedienfeld.Probe);
}

void BedienfeldForm::Match_Knopf_Deaktiviert()
{
    gesichtSetzen("Match_Knopf_Deaktiviert", "QName.bmp", QString());
}

void BedienfeldForm::KST_Knopf()
{
    gesichtSetzen("KST_Knopf", "QNameAkt.bmp", Sprache.Bedienfeld.KST);
}

void BedienfeldForm::dZORM_Knopf()
{
    gesichtSetzen("dZORM_Knopf", "QNameAkt.bmp", QStringLiteral("dZORM"));
}

void BedienfeldForm::KX90PC_Knopf()
{
    gesichtSetzen("KX90PC_Knopf", "QNameAkt.bmp", Sprache.Bedienfeld.KX90PC);
}

} // namespace rux
