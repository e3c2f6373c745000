/*
 * Shows the print settings as three radio groups and writes each click straight into
 * LinienEinstellungen. A change of printer also runs DruckerSelektor, which fits the print kind
 * and the buttons to the printer and the current target. The constructor builds the controls,
 * connects them and only then loads the stored values, because the load works on the finished
 * groups. From then on window activation drives the dialog: gaining it refreshes the controls,
 * losing it unloads the dialog unless its own print is running.
 */
#include "print/fenster/Druckmenu.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/fenster/Anwendung.h"
#include "lang/fenster/TexteSetzen.h"
#include "print/fenster/Ausdruck.h"
#include "target/Scheibe.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace rux {

namespace {

QFont KnopfSchrift()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(15.75);
    f.setBold(true);
    return f;
}

// The combined print needs a picture the page can hold beside the table: ring, turning,
// universal and the zone pictures of kinds 2 and 7.
bool KombiDruckMoeglich(int art)
{
    switch (art) {
    case 0:
    case 2:
    case 4:
    case 5:
    case 7:
    case 2000:
    case 2100:
    case 3000:
    case 3100: return true;
    default: return false;
    }
}

// An option's caption broken into lines at blanks so that it fits its width, as the
// option buttons of the design wrap their captions.
void Umbrechen(QAbstractButton* o)
{
    const QFontMetrics m(o->font());
    // Room beside the round indicator.
    const int breite = o->width() - o->iconSize().width() - m.horizontalAdvance(QLatin1Char('M'));
    // Earlier line breaks become blanks again here, so a caption that was already wrapped is
    // wrapped afresh from its words.
    const QStringList woerter = o->text().simplified().split(QLatin1Char(' '));
    QStringList zeilen;
    for (const QString& w : woerter) {
        // Words fill a line greedily. With breite 100, a blank of 5 and words of 40, 50 and 30,
        // the first two share a line (95) and the third starts a new one (130 would not fit). A
        // single word wider than breite stays whole on its own line.
        if (!zeilen.isEmpty() && m.horizontalAdvance(zeilen.last() + QLatin1Char(' ') + w) <= breite)
            zeilen.last() += QLatin1Char(' ') + w;
        else
            zeilen << w;
    }
    o->setText(zeilen.join(QLatin1Char('\n')));
}

} // namespace

DruckmenuFenster::DruckmenuFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(8.25);
    setFont(schrift);
    setWindowTitle(QStringLiteral("Scheibenausdruck"));

    FensterBauer b(this);
    b.Groesse(9720, 4215);
    const QFont gross = KnopfSchrift();
    // Builds one radio group. An option's position becomes its button id, and that id is the
    // number stored in the settings, so reordering the options would change the meaning of saved
    // values. hoehen needs one entry per option, as its iterator advances unchecked.
    const auto gruppe = [&](QGroupBox* rahmen, const char* name, std::initializer_list<std::pair<double, const char*>> optionen,
                            std::initializer_list<double> hoehen) {
        auto* g = new QButtonGroup(this);
        FensterBauer r = b.In(rahmen);
        int i = 0;
        auto h = hoehen.begin();
        for (const auto& [oben, text] : optionen) {
            QRadioButton* o = r.Option(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i), 120, oben, 4455, *h++,
                                       QString::fromUtf8(text));
            o->setFont(gross);
            g->addButton(o, i++);
        }
        return g;
    };

    QGroupBox* drucker = b.Rahmen(QStringLiteral("frmProtokollDrucker"), 120, 120, 4695, 2175, QStringLiteral("Protokolldrucker"));
    optDrucker_ = gruppe(drucker, "optDrucker",
                         {{240, "Kein Drucker"}, {720, "Seiko DPU414"}, {1200, "Drucker (S/W)"}, {1680, "Farbdrucker"}},
                         {375, 375, 375, 375});
    QGroupBox* art = b.Rahmen(QStringLiteral("frmDruckArt"), 4920, 120, 4695, 2175, QStringLiteral("Druckeinstellung"));
    optDruckArt_ = gruppe(art, "optDruckArt",
                          {{240, "Scheibenausdruck"}, {720, "Protokolldruck"}, {1200, "Scheibenausdruck und Protokolldruck"}},
                          {495, 495, 855});
    QGroupBox* protokoll =
        b.Rahmen(QStringLiteral("fraProtokollOptionen"), 120, 2400, 4695, 1695, QStringLiteral("Protokoll-Optionen"));
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    optProtokoll_ = gruppe(protokoll, "optProtokoll", {{240, "Probe"}, {720, "Match"}, {1200, "Probe && Match"}},
                           {375, 375, 375});
    cmdDrucken_ = b.Knopf(QStringLiteral("cmdDrucken"), 4920, 2520, 4695, 495, QStringLiteral("Ausdrucken"));
    cmbSchliessen_ = b.Knopf(QStringLiteral("cmbSchliessen"), 4920, 3600, 4695, 495, QStringLiteral("Schliessen"));
    cmdDrucken_->setFont(gross);
    cmbSchliessen_->setFont(gross);
    // The design's selection, replaced by the settings at load.
    optDrucker_->button(0)->setChecked(true);
    optDruckArt_->button(0)->setChecked(true);
    optProtokoll_->button(1)->setChecked(true);

    // idClicked comes from real clicks, not from setChecked, so code that selects an option itself
    // must also call the handler, as auswaehlen and DruckerSelektor do.
    connect(optDrucker_, &QButtonGroup::idClicked, this, &DruckmenuFenster::optDrucker_Click);
    connect(optDruckArt_, &QButtonGroup::idClicked, this, &DruckmenuFenster::optDruckArt_Click);
    connect(optProtokoll_, &QButtonGroup::idClicked, this, &DruckmenuFenster::optProtokoll_Click);
    connect(cmdDrucken_, &QPushButton::clicked, this, &DruckmenuFenster::cmdDrucken_Click);
    connect(cmbSchliessen_, &QPushButton::clicked, this, [this] { Fenster::Unload(this); });

    TastaturInstallieren();
    Form_Load();
}

void DruckmenuFenster::auswaehlen(QButtonGroup* gruppe, int Index, void (DruckmenuFenster::*klick)(int))
{
    QAbstractButton* o = gruppe->button(Index);
    if (!o) {
        // A stored value with no option: none shows selected, the value stays.
        gruppe->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, hence the loop runs
        // with exclusivity off.
        for (QAbstractButton* b : gruppe->buttons())
            b->setChecked(false);
        gruppe->setExclusive(true);
        return;
    }
    if (o->isChecked())
        return;
    o->setChecked(true);
    (this->*klick)(Index);
}

void DruckmenuFenster::Form_Load()
{
    ImArbeitsbereichZentrieren();
    DruckAusMenueAktiv = false;
    Texte_Setzen_Druckmenu();
    // Wrapping comes after the texts are set, since it measures and rewrites the final captions.
    for (QButtonGroup* g : {optDrucker_, optDruckArt_, optProtokoll_})
        for (QAbstractButton* o : g->buttons())
            Umbrechen(o);
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // The printer goes first because its click can change the print kind. With Druckertyp 1 and
    // DruckArt 2 stored, DruckerSelektor sets DruckArt to 1; e is a reference, so the next call
    // already reads that 1 and finds its option selected.
    auswaehlen(optDrucker_, e.Druckertyp, &DruckmenuFenster::optDrucker_Click);
    auswaehlen(optDruckArt_, e.DruckArt, &DruckmenuFenster::optDruckArt_Click);
    auswaehlen(optProtokoll_, e.DruckVolumen, &DruckmenuFenster::optProtokoll_Click);
    // Still needed after the selections: with Druckertyp 0 the option is already checked, so its
    // click, and with it DruckerSelektor, has not run.
    DruckerSelektor();
}

void DruckmenuFenster::Form_Activate()
{
    cmbSchliessen_->setFocus();
    DruckerSelektor();
}

void DruckmenuFenster::Form_Deactivate()
{
    if (DruckAusMenueAktiv)
        return;
    Fenster::Unload(this);
    Scheibe().Scheiben_Aufbau();
}

bool DruckmenuFenster::Form_Unload()
{
    EinstellungenSpeichern();
    return true;
}

bool DruckmenuFenster::event(QEvent* e)
{
    // Activation changes count only while this dialog is the registered one and visible, which
    // leaves out those arriving during construction, after unloading or while it is hidden for a
    // print. The base class receives the event in either case.
    const bool geladen = Fenster::Suchen(Name()) == this;
    if (geladen && isVisible()) {
        if (e->type() == QEvent::WindowActivate)
            Form_Activate();
        else if (e->type() == QEvent::WindowDeactivate)
            Form_Deactivate();
    }
    return Form::event(e);
}

void DruckmenuFenster::cmdDrucken_Click()
{
    // The dialog can be unloaded while the print runs. The pointer turns null if the object is
    // destroyed, and the lookup by name also catches one that is unloaded but not yet deleted, or
    // replaced by a new instance.
    QPointer<DruckmenuFenster> selbst(this);
    // Set before hide() and cleared only after show(), so that losing activation in between does
    // not unload the dialog.
    DruckAusMenueAktiv = true;
    hide();
    AusdruckStarten();
    if (!selbst || Fenster::Suchen(QString::fromLatin1(FormName)) != selbst)
        return;
    show();
    DruckAusMenueAktiv = false;
}

void DruckmenuFenster::optDrucker_Click(int Index)
{
    LinienEinstellungen.Druckertyp = static_cast<uint8_t>(Index);
    DruckerSelektor();
}

void DruckmenuFenster::optDruckArt_Click(int Index)
{
    LinienEinstellungen.DruckArt = static_cast<uint8_t>(Index);
}

void DruckmenuFenster::optProtokoll_Click(int Index)
{
    LinienEinstellungen.DruckVolumen = static_cast<uint8_t>(Index);
}

void DruckmenuFenster::DruckerSelektor()
{
    const uint8_t typ = LinienEinstellungen.Druckertyp;
    QAbstractButton* protokoll = optDruckArt_->button(1);
    QAbstractButton* kombi = optDruckArt_->button(2);
    // Moves the selection to the protocol print and stores it, whichever other kind was chosen,
    // then locks the combined print. The setting is written only if the selection really changes.
    const auto nurProtokoll = [&] {
        if (!protokoll->isChecked()) {
            protokoll->setChecked(true);
            optDruckArt_Click(1);
        }
        kombi->setEnabled(false);
    };
    switch (typ) {
    case 1:
        cmdDrucken_->setEnabled(true);
        nurProtokoll();
        break;
    case 2:
    case 3:
        cmdDrucken_->setEnabled(true);
        // Target kind 2100 unlocks the combined print and keeps the chosen kind; a kind outside
        // the list, such as 1, falls back to the protocol print.
        if (KombiDruckMoeglich(DefGanz(AktScheibe.ScheibenArt)))
            kombi->setEnabled(true);
        else
            nurProtokoll();
        break;
    // Type 0 and stored values above 3 end here: printing is disabled, while the print kind and
    // its options stay as they were.
    default: cmdDrucken_->setEnabled(false); break;
    }
}

void DruckmenuFenster::AusdruckenVerbergen()
{
    // Hiding is lasting: DruckerSelektor only enables or disables the button and does not show it
    // again.
    cmdDrucken_->hide();
}

} // namespace rux
