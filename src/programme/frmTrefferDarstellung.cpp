/*
 * Builds the hit-colour dialog from the settings: three groups with a fill and a border swatch
 * each, a grid of swatches for the result values, and the check boxes for marking hits. All of it
 * happens in the constructor, which reads the settings once; the colours then live in the swatches
 * and the choices in the boxes, to be found by control name. No colour button is connected here;
 * the one connection hides the window.
 */
#include "programme/frmTrefferDarstellung.h"

#include "config/Einstellungen.h"
#include "lang/TexteSetzen.h"
#include "settings/Steuerelemente.h"
#include "target/Farbe.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace rux {

namespace {
constexpr int kLader = 24;  // section loader of this window's texts
}

frmTrefferDarstellungForm::frmTrefferDarstellungForm()
    : Form(QString::fromLatin1(FormName))
{
    FensterBauer w(this);
    w.Groesse(9600, 6000);
    const auto& E = LinienEinstellungen;
    // Brings a colour from the settings through FarbNummer into the 32-bit number that the
    // swatches take.
    auto farbe = [](double wert) { return static_cast<int32_t>(FarbNummer(wert)); };

    QGroupBox* haupt = w.Rahmen(QStringLiteral("fraTrefferFarbe"), 120, 120, 5640, 4200, QString());
    FensterBauer h = w.In(haupt);
    // One kind of hit: its frame, then button, swatch and stored colour for the fill, and the same
    // three for the border.
    struct Gruppe { const char* rahmen; const char* knopf; const char* form; double fuell;
                    const char* randKnopf; const char* randForm; double rand; };
    const Gruppe gruppen[] = {
        {"fraVorherigeTreffer", "cmdAlleTreffer", "shpAlleTreffer", E.FarbeAllerTreffer, "cmdAlleTrefferRand",
         "shpAlleTrefferRand", E.FarbeAllerTrefferRaender},
        {"fraMarkieterTreffer", "cmdMarkierterTreffer", "shpMarkierteTreffer", E.FarbeMarkTreffer,
         "cmdMarkierterTrefferRand", "shpMarkierteTrefferRand", E.FarbeMarkTrefferRand},
        {"fraAktuellerTreffer", "cmdAktuellerTreffer", "shpAktuellerTreffer", E.FarbeAktTreffer,
         "cmdAktuellerTrefferRand", "shpAktuellerTrefferRand", E.FarbeAktTrefferRand},
    };
    for (int i = 0; i < 3; ++i) {
        const Gruppe& g = gruppen[i];
        // The third frame is taller because it also holds a check box, which ends at 1110 + 255 =
        // 1365, below the 1140 of the other two.
        const double hoehe = i == 2 ? 1500 : 1140;
        QGroupBox* r = h.Rahmen(QLatin1String(g.rahmen), 120, 300 + i * 1260, 5400, hoehe, QString());
        FensterBauer b = h.In(r);
        b.Knopf(QLatin1String(g.knopf), 120, 270, 4200, 360, QString());
        b.Element<Farbfeld>(QLatin1String(g.form), 4440, 270, 840, 360)->setBackColor(farbe(g.fuell));
        b.Knopf(QLatin1String(g.randKnopf), 120, 690, 4200, 360, QString());
        b.Element<Farbfeld>(QLatin1String(g.randForm), 4440, 690, 840, 360)->setBackColor(farbe(g.rand));
        if (i == 2)
            b.Kasten(QStringLiteral("chkFarbeAktuellerTreffer"), 120, 1110, 5160, 255, QString())
                ->setChecked(E.AktTrefferHerausheben != 0);
    }

    QGroupBox* werte = w.Rahmen(QStringLiteral("fraErgebnissWertFarben"), 5880, 120, 3600, 4200, QString());
    FensterBauer b = w.In(werte);
    b.Kasten(QStringLiteral("chkFarbeErgebniswerte"), 120, 270, 3360, 255, QString())->setChecked(E.ErgMarkeZeigen != 0);
    for (int i = 0; i <= 12; ++i) {
        // Integer division makes two columns, 0 to 6 on the left and 7 to 12 on the right. Value 9
        // gives x = 120 + 1740 = 1860 and y = 600 + 2 * 480 = 1560.
        const double x = 120 + (i / 7) * 1740, y = 600 + (i % 7) * 480;
        b.Knopf(QStringLiteral("cmdErgebnisWert%1").arg(i), x, y, 1020, 390, QString::number(i));
        b.Element<Farbfeld>(QStringLiteral("shpErgebnisWert%1").arg(i), x + 1080, y, 540, 390)
            ->setBackColor(farbe(E.FarbeErgMarke[i]));
    }

    // Box and setting names differ: this box stands for TrefferAlsErgMarke, the next one for
    // AktTrefferAlsErgMarke.
    w.Kasten(QStringLiteral("chkVollausgefuellterPunkt"), 240, 4440, 4200, 255, QString())
        ->setChecked(E.TrefferAlsErgMarke != 0);
    w.Kasten(QStringLiteral("chkNurAktuellenTreffer"), 240, 4740, 4200, 255, QString())
        ->setChecked(E.AktTrefferAlsErgMarke != 0);
    // This choice comes from no setting; a newly built window starts with the first target.
    w.Option(QStringLiteral("optSimScheibe0"), 4560, 4440, 4800, 255, QString())->setChecked(true);
    w.Option(QStringLiteral("optSimScheibe1"), 4560, 4740, 4800, 255, QString());
    auto* ok = w.Knopf(QStringLiteral("cmdOK"), 7680, 5280, 1800, 480, QString());
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    TexteAufSteuerelemente(*this, kLader, true);
    ImArbeitsbereichZentrieren();
}

} // namespace rux
