/*
 * Lets the operator choose hit colours and shows their effect on small drawn hits. The swatches
 * (Farbfeld) hold the colours: SimFarbeInit fills them from LinienEinstellungen, farbeWaehlen
 * changes one, and vorschau reads them to recolour the preview shapes and to show or hide
 * controls, so they must be filled before it runs. Controls are found by object name, which ties
 * the names in kGruppen to those spelled out in the methods. The methods here read the settings
 * but do not write them.
 */
#include "programme/fenster/frmTrefferDarstellung.h"

#include "config/Einstellungen.h"
#include "lang/fenster/TexteSetzen.h"
#include "settings/fenster/Steuerelemente.h"
#include "target/Farbe.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace rux {

// ---- preview shapes -----------------------------------------------------------------------

TrefferFigur::TrefferFigur(bool Rund, int32_t Farbe, QWidget* parent)
    : QWidget(parent)
    , rund_(Rund)
    , fuellung_(Farbe)
    , rand_(Farbe)
{
}

void TrefferFigur::setFillColor(int32_t Farbe)
{
    fuellung_ = Farbe;
    update();
}

void TrefferFigur::setBorderColor(int32_t Farbe)
{
    rand_ = Farbe;
    update();
}

void TrefferFigur::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, rund_);
    p.setBrush(FarbeAusNummer(static_cast<uint32_t>(fuellung_)));
    p.setPen(QPen(FarbeAusNummer(static_cast<uint32_t>(rand_)), 1));
    // The 1-pixel pen is centred on the outline, so the shape is drawn in by half a pixel to keep
    // the border whole: a widget 44 wide gets an outline from 0.5 to 43.5, and the pen covers 0 to
    // 44.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (rund_)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

Klickflaeche::Klickflaeche(QWidget* parent)
    : QLabel(parent)
{
}

// Reacts to the press of any mouse button, not to the release. Qt sends no mouse events to a
// disabled widget, so ergebniswerteGewaehlt can silence the area with setEnabled(false).
void Klickflaeche::mousePressEvent(QMouseEvent*)
{
    emit Geklickt();
}

// ---- the dialog ----------------------------------------------------------------------------

namespace {

constexpr int32_t kHintergrund = 12632256;  // grey behind the preview hits

// One group of hit colours: its frame, buttons, swatches and preview shapes.
struct Gruppe {
    const char* rahmen;
    const char* titel;
    const char* knopf;
    const char* knopfText;
    const char* form;
    const char* randKnopf;
    const char* randKnopfText;
    const char* randForm;
    const char* hintergrund;
    const char* kreis;
    const char* punkt;
    const char* kreuzH;  // nullptr: the current hit has no cross
    const char* kreuzV;
};

// The order matters: the constructor places the groups from top to bottom by index and puts the
// highlighting tick box into index 2. vorschau spells several of these names out again, so a name
// changed here has to change there too.
const Gruppe kGruppen[3] = {
    {"fraVorherigeTreffer", "Alle Treffer", "cmdAlleTreffer", "Farbe aller Treffers setzen", "shpAlleTreffer",
     "cmdAlleTrefferRand", "Rand-Farbe aller Treffers setzen", "shpAlleTrefferRand", "shpHintergrundAlle",
     "shpSimAlleTrefferKreis", "shpSimAlleTrefferKreisErg", "shpSimAlleTrefferKreutzH", "shpSimAlleTrefferKreutzV"},
    {"fraMarkieterTreffer", "MarkierterTreffer", "cmdMarkierterTreffer", "Farbe des markierten Treffers setzen",
     "shpMarkierteTreffer", "cmdMarkierterTrefferRand", "Rand-Farbe des markierten Treffers setzen",
     "shpMarkierteTrefferRand", "shpHintergrundMarkierte", "shpSimMarkieterTrefferKreis",
     "shpSimMarkieterTrefferKreisErg", "shpSimMarkierterTrefferKreutzH", "shpSimMarkierterTrefferKreutzV"},
    {"fraAktuellerTreffer", "AktuellerTreffer", "cmdAktuellerTreffer", "Farbe des aktuellen Treffers setzen",
     "shpAktuellerTreffer", "cmdAktuellerTrefferRand", "Rand-Farbe des aktuellen Treffers setzen",
     "shpAktuellerTrefferRand", "shpHintergrundAktuell", "shpSimAktTrefferKreis", "shpSimAktTrefferErg", nullptr,
     nullptr},
};

} // namespace

frmTrefferDarstellungFenster::frmTrefferDarstellungFenster()
    : Form(QString::fromLatin1(FormName))
{
    FensterBauer w(this);
    w.Groesse(11640, 5880);
    setWindowTitle(QStringLiteral("Trefferdarstellung"));

    QGroupBox* haupt = w.Rahmen(QStringLiteral("fraTrefferFarbe"), 120, 120, 6840, 4920, QStringLiteral("Farben des Treffers"));
    FensterBauer h = w.In(haupt);
    for (int i = 0; i < 3; ++i) {
        const Gruppe& g = kGruppen[i];
        QGroupBox* r = h.Rahmen(QLatin1String(g.rahmen), 120, 300 + i * 1500, 6600, i == 2 ? 1500 : 1380,
                                QLatin1String(g.titel));
        FensterBauer b = h.In(r);
        auto* knopf = b.Knopf(QLatin1String(g.knopf), 120, 270, 3960, 390, QLatin1String(g.knopfText));
        auto* form = b.Element<Farbfeld>(QLatin1String(g.form), 4200, 270, 600, 390);
        auto* randKnopf = b.Knopf(QLatin1String(g.randKnopf), 120, 750, 3960, 390, QLatin1String(g.randKnopfText));
        auto* randForm = b.Element<Farbfeld>(QLatin1String(g.randForm), 4200, 750, 600, 390);
        // f = f copies the pointer into the handler; before C++20 a structured binding cannot be
        // captured by its plain name.
        for (auto [k, f] : {std::pair{knopf, form}, std::pair{randKnopf, randForm}})
            connect(k, &QPushButton::clicked, this, [this, f = f] {
                farbeWaehlen(f);
                // 10 is the value previewed when a change concerns no particular value.
                vorschau(10);
            });
        // The preview: a hit on the grey of the target, its cross and its value dot.
        b.Element<TrefferFigur>(QLatin1String(g.hintergrund), 4920, 240, 1560, 1020, false, kHintergrund);
        // Later children lie on top of earlier ones, so the order background, circle, cross, dot
        // must stay. The shapes share the centre 5700, 750: the circle at 5370 + 330, the dot at
        // 5580 + 120, the cross bars within half a unit of it.
        b.Element<TrefferFigur>(QLatin1String(g.kreis), 5370, 420, 660, 660, true, 0);
        if (g.kreuzH) {
            b.Element<TrefferFigur>(QLatin1String(g.kreuzH), 5370, 727, 660, 45, false, 0);
            b.Element<TrefferFigur>(QLatin1String(g.kreuzV), 5677, 420, 45, 660, false, 0);
        }
        b.Element<TrefferFigur>(QLatin1String(g.punkt), 5580, 630, 240, 240, true, 0);
        if (i == 2)
            chkFarbeAktuellerTreffer = b.Kasten(QStringLiteral("chkFarbeAktuellerTreffer"), 120, 1170, 4440, 255,
                                                QStringLiteral(" AktuellenTreffer farblich hervorheben"));
    }

    QGroupBox* werte = w.Rahmen(QStringLiteral("fraErgebnissWertFarben"), 7080, 120, 4440, 4920,
                                QStringLiteral("Farben gemaess der Ergebnisswerte"));
    FensterBauer b = w.In(werte);
    chkFarbeErgebniswerte = b.Kasten(QStringLiteral("chkFarbeErgebniswerte"), 120, 270, 4200, 255,
                                     QStringLiteral("Ergebniswerte farblich hervorheben"));
    for (int i = 0; i <= 12; ++i) {
        // The integer division makes two columns, 0 to 6 on the left and 7 to 12 on the right.
        // Value 9 gives x = 120 + 1 * 2160 = 2280 and y = 660 + 2 * 480 = 1620.
        const double x = 120 + (i / 7) * 2160, y = 660 + (i % 7) * 480;
        auto* knopf = b.Knopf(QStringLiteral("cmdErgebnisWert%1").arg(i), x, y, 1560, 390,
                              QStringLiteral("Ergebniswert %1").arg(i));
        auto* form = b.Element<Farbfeld>(QStringLiteral("shpErgebnisWert%1").arg(i), x + 1620, y, 480, 390);
        // Lies exactly over the swatch and, being created after it, takes the click: a press on
        // the colour previews the value without opening the colour dialog.
        auto* flaeche = b.Element<Klickflaeche>(QStringLiteral("lblHotSpot%1").arg(i), x + 1620, y, 480, 390);
        connect(knopf, &QPushButton::clicked, this, [this, form, i] {
            farbeWaehlen(form);
            vorschau(i);
        });
        connect(flaeche, &Klickflaeche::Geklickt, this, [this, i] { vorschau(i); });
    }
    chkVollausgefuellterPunkt = b.Kasten(QStringLiteral("chkVollausgefuellterPunkt"), 120, 4080, 4200, 255,
                                         QStringLiteral("Vollausgefuellter Punkt"));
    chkNurAktuellenTreffer = b.Kasten(QStringLiteral("chkNurAktuellenTreffer"), 120, 4440, 4200, 255,
                                      QStringLiteral("Nur fuer aktuellen Treffer"));

    const char* const simulation[] = {"Simulation der Ringscheibe", "Simulation der Trefferzonenscheibe"};
    for (int i = 0; i < 2; ++i) {
        auto* o = w.Option(QStringLiteral("optSimScheibe%1").arg(i), 240, 5160 + i * 300, 6600, 255,
                           QLatin1String(simulation[i]));
        // Set before the connection, so the start value does not run vorschau while the swatches
        // are still unfilled.
        o->setChecked(i == 0);
        connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
            if (!an)
                return;
            modus_ = i;
            vorschau(10);
        });
    }
    auto* ok = w.Knopf(QStringLiteral("cmdOK"), 9720, 5220, 1800, 480, QStringLiteral("Schliessen"));
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    // One colour dialog serves all swatches; as a child of this window it is deleted with it.
    cdlTrefferFarbe = new QColorDialog(this);
    cdlTrefferFarbe->setObjectName(QStringLiteral("cdlTrefferFarbe"));
    cdlTrefferFarbe->setOption(QColorDialog::DontUseNativeDialog);

    connect(chkFarbeAktuellerTreffer, &QCheckBox::toggled, this, &frmTrefferDarstellungFenster::aktuellerTrefferGewaehlt);
    connect(chkFarbeErgebniswerte, &QCheckBox::toggled, this, &frmTrefferDarstellungFenster::ergebniswerteGewaehlt);
    for (QCheckBox* k : {chkVollausgefuellterPunkt, chkNurAktuellenTreffer})
        connect(k, &QCheckBox::toggled, this, [this] { vorschau(10); });

    // Opening: the ring target with the settings' colours and switches.
    const auto& E = LinienEinstellungen;
    modus_ = 0;
    SimFarbeInit();
    vorschau(10);
    chkFarbeAktuellerTreffer->setChecked(E.AktTrefferHerausheben == 1);
    chkFarbeErgebniswerte->setChecked(E.ErgMarkeZeigen == 1);
    chkVollausgefuellterPunkt->setChecked(E.TrefferAlsErgMarke == 1);
    chkNurAktuellenTreffer->setChecked(E.AktTrefferAlsErgMarke == 1);
    // setChecked fires toggled only on a change, so a box that stayed unticked has not yet locked
    // its buttons; these two calls bring them into line in either case.
    aktuellerTrefferGewaehlt();
    ergebniswerteGewaehlt();
}

void frmTrefferDarstellungFenster::SimFarbeInit()
{
    const auto& E = LinienEinstellungen;
    auto setzen = [this](const QString& name, double wert) {
        feld(name)->setBackColor(static_cast<int32_t>(FarbNummer(wert)));
    };
    for (int i = 0; i <= 12; ++i)
        setzen(QStringLiteral("shpErgebnisWert%1").arg(i), E.FarbeErgMarke[i]);
    setzen(QStringLiteral("shpAlleTreffer"), E.FarbeAllerTreffer);
    setzen(QStringLiteral("shpAlleTrefferRand"), E.FarbeAllerTrefferRaender);
    setzen(QStringLiteral("shpMarkierteTreffer"), E.FarbeMarkTreffer);
    setzen(QStringLiteral("shpMarkierteTrefferRand"), E.FarbeMarkTrefferRand);
    setzen(QStringLiteral("shpAktuellerTreffer"), E.FarbeAktTreffer);
    setzen(QStringLiteral("shpAktuellerTrefferRand"), E.FarbeAktTrefferRand);
}

void frmTrefferDarstellungFenster::aktuellerTrefferGewaehlt()
{
    // Only the two colour buttons depend on this box; vorschau does not read it, so no new preview
    // is needed.
    const bool an = haken(chkFarbeAktuellerTreffer);
    for (const char* k : {"cmdAktuellerTreffer", "cmdAktuellerTrefferRand"})
        findChild<QPushButton*>(QLatin1String(k))->setEnabled(an);
}

void frmTrefferDarstellungFenster::ergebniswerteGewaehlt()
{
    const bool an = haken(chkFarbeErgebniswerte);
    for (int i = 0; i <= 12; ++i) {
        // Button and hot spot are locked together; without them no single value can be picked, and
        // the preview stays at the 10 set below.
        findChild<QPushButton*>(QStringLiteral("cmdErgebnisWert%1").arg(i))->setEnabled(an);
        findChild<Klickflaeche*>(QStringLiteral("lblHotSpot%1").arg(i))->setEnabled(an);
    }
    vorschau(10);
}

void frmTrefferDarstellungFenster::vorschau(int Wert)
{
    wert_ = Wert;
    // Wert has to be 0 to 12, since only these values have a swatch to read from.
    const int32_t wertFarbe = feld(QStringLiteral("shpErgebnisWert%1").arg(Wert))->BackColor();
    const bool werte = haken(chkFarbeErgebniswerte);
    auto fuellen = [this](const char* name, int32_t fuellung, int32_t rand) {
        TrefferFigur* f = figur(name);
        f->setFillColor(fuellung);
        f->setBorderColor(rand);
    };

    // This branch returns early, so what it hides must be shown again by the ring part below, as
    // happens there with the two tick boxes. Hidden boxes keep their ticks, and the choice is back
    // when the operator returns to the ring target.
    if (modus_ != 0) {
        // A hit-zone target marks its hits without cross and value dot.
        zeigen("shpAlleTreffer", false);
        zeigen("cmdAlleTreffer", false);
        // With the value colours on, the value's colour replaces the general fill; the border
        // still follows its own swatch.
        const int32_t alle = werte ? wertFarbe : farbe("shpAlleTreffer");
        const int32_t hintergrundAlle = figur("shpHintergrundAlle")->FillColor();
        const int32_t hintergrundMarkierte = figur("shpHintergrundMarkierte")->FillColor();
        figur("shpSimAlleTrefferKreis")->setFillColor(alle);
        figur("shpSimAlleTrefferKreis")->setBorderColor(farbe("shpAlleTrefferRand"));
        fuellen("shpSimAlleTrefferKreutzH", hintergrundAlle, hintergrundAlle);
        fuellen("shpSimAlleTrefferKreutzV", hintergrundAlle, hintergrundAlle);
        fuellen("shpSimMarkieterTrefferKreis", farbe("shpMarkierteTreffer"), farbe("shpMarkierteTrefferRand"));
        fuellen("shpSimMarkierterTrefferKreutzH", hintergrundMarkierte, hintergrundMarkierte);
        fuellen("shpSimMarkierterTrefferKreutzV", hintergrundMarkierte, hintergrundMarkierte);
        for (const char* n : {"shpSimAlleTrefferKreisErg", "shpSimMarkieterTrefferKreisErg", "shpSimAktTrefferErg",
                              "chkVollausgefuellterPunkt", "chkNurAktuellenTreffer"})
            zeigen(n, false);
        return;
    }

    zeigen("shpAlleTreffer", true);
    zeigen("cmdAlleTreffer", true);
    zeigen("fraMarkieterTreffer", true);
    zeigen("fraAktuellerTreffer", true);
    for (int g = 0; g < 3; ++g) {
        const Gruppe& gr = kGruppen[g];
        // Each circle first gets its own colours back; otherwise a value fill set further down
        // would remain after its box is unticked.
        fuellen(gr.kreis, farbe(gr.form), farbe(gr.randForm));
        fuellen(gr.punkt, wertFarbe, wertFarbe);
        if (gr.kreuzH) {
            fuellen(gr.kreuzH, farbe(gr.form), farbe(gr.form));
            fuellen(gr.kreuzV, farbe(gr.form), farbe(gr.form));
        }
    }

    const bool voll = haken(chkVollausgefuellterPunkt), nur = haken(chkNurAktuellenTreffer);
    // Dots appear only while the value colours are on and the filled mode is off. With nur ticked
    // and voll not, allePunkte is false and aktPunkt true: the current hit alone has a dot.
    const bool allePunkte = werte && !voll && !nur, aktPunkt = werte && !voll;
    zeigen("shpSimAlleTrefferKreisErg", allePunkte);
    zeigen("shpSimMarkieterTrefferKreisErg", allePunkte);
    zeigen("shpSimAktTrefferErg", aktPunkt);
    // With voll ticked the value colour fills a circle instead: that of all hits or, with nur,
    // that of the current hit. The marked hit keeps its own fill in both cases.
    const bool alleVoll = werte && voll && !nur, aktVoll = werte && voll && nur;
    if (alleVoll)
        figur("shpSimAlleTrefferKreis")->setFillColor(wertFarbe);
    if (aktVoll)
        figur("shpSimAktTrefferKreis")->setFillColor(wertFarbe);
    // A fill colour replaced by the value colour has no effect, so its button and swatch
    // disappear; the border controls stay.
    zeigen("cmdAlleTreffer", !alleVoll);
    zeigen("shpAlleTreffer", !alleVoll);
    zeigen("cmdAktuellerTreffer", !aktVoll);
    zeigen("shpAktuellerTreffer", !aktVoll);
    zeigen("chkVollausgefuellterPunkt", true);
    zeigen("chkNurAktuellenTreffer", true);
}

void frmTrefferDarstellungFenster::farbeWaehlen(Farbfeld* Feld)
{
    cdlTrefferFarbe->setCurrentColor(FarbeAusNummer(static_cast<uint32_t>(Feld->BackColor())));
    // A dismissed dialog keeps the colour the swatch had.
    if (cdlTrefferFarbe->exec() == QDialog::Accepted)
        Feld->setBackColor(static_cast<int32_t>(NummerAusFarbe(cdlTrefferFarbe->selectedColor())));
}

bool frmTrefferDarstellungFenster::haken(const QCheckBox* k) const
{
    // A grey (partly ticked) box counts as not ticked.
    return k->checkState() == Qt::Checked;
}

Farbfeld* frmTrefferDarstellungFenster::feld(const QString& Name) const
{
    // findChild also searches inside the nested frames and returns null for an unknown name or
    // another type. Callers use the result at once, so the name must be that of an existing
    // swatch; the same holds for the shapes in figur.
    return findChild<Farbfeld*>(Name);
}

int32_t frmTrefferDarstellungFenster::farbe(const char* Feld) const
{
    return feld(QLatin1String(Feld))->BackColor();
}

TrefferFigur* frmTrefferDarstellungFenster::figur(const char* Name) const
{
    return findChild<TrefferFigur*>(QLatin1String(Name));
}

void frmTrefferDarstellungFenster::zeigen(const char* Name, bool an)
{
    // Takes any kind of widget and passes over a name that is not found, so a misspelt name shows
    // up only as a control that does not change.
    if (QWidget* w = findChild<QWidget*>(QLatin1String(Name)))
        w->setVisible(an);
}

bool frmTrefferDarstellungFenster::event(QEvent* e)
{
    // The texts go on before the base class sees the activation.
    if (e->type() == QEvent::WindowActivate)
        Texte_Setzen_frmTrefferDarstellung();
    return Form::event(e);
}

} // namespace rux
