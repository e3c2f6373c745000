// Every row of the settings window's table, through its real control: set as an operator
// would, taken over, accepted and read back from rux.ini; and the other way, a stored
// setting shown in its control at the opening. One case per control name.
#include "settings/UebernehmenTestHilfe.h"

#include "lang/SpracheLaden.h"
#include "platform/vb.h"
#include "settings/ZeilenParameter.h"
#include "settings/Zeilen.h"
#include "settings/fenster/Steuerelemente.h"
#include "support/Sprachtexte.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <map>
#include <string>

namespace {

using rux::LinienEinstellungen;
using rux::LinienEinstellungenTyp;
using rux::NetzwerkZeile;

using ruxtest::Speichern;
using ruxtest::Zeile;
using ruxtest::Zeilen;
using rux::Steuerart;
using ruxtest::NetzwerkFensterTest;

template <class W>
W* Element(const char* name)
{
    return NetzwerkFensterTest::E<W>(name);
}

// Option Index of group Gruppe, or nullptr past the group's last.
QRadioButton* OptionKnopf(const QString& Gruppe, int Index)
{
    return rux::Fenster::Suchen(QStringLiteral("Netzwerk"))->findChild<QRadioButton*>(Gruppe + QString::number(Index));
}

// The stepper buttons of each value label: up, and down for a value at its upper limit.
const std::map<std::string, std::pair<const char*, const char*>> kStepper = {
    {"lblDruckZoom", {"DruckZoomPlus", "DruckZoomMinus"}},
    {"lblDruckXPos", {"DruckXPosPlus", "DruckXPosMinus"}},
    {"lblDruckYPos", {"DruckYPosPlus", "DruckYPosMinus"}},
    {"lblVorschubVerzoegerung", {"cmdVVPlus", "cmdVVMinus"}},
    {"BArt", {"BArtPlus", "BArtMinus"}},
    {"NKStellen", {"NKSPlus", "NKSMinus"}},
    {"lblDrehung", {"cmdDrehungPlus", "cmdDrehungMinus"}},
    {"lblSlots", {"cmdSlotsPlus", "cmdSlotsMinus"}},
    {"Nummer", {"Plus", "Minus"}},
    {"Standnummer", {"PlusStand", "MinusStand"}},
    {"XOffset", {"XOffsetPlus", "XOffsetMinus"}},
    {"YOffset", {"YOffsetPlus", "YOffsetMinus"}},
    {"Mikro", {"MikroPlus", "MikroMinus"}},
    {"lblUmschaltVS", {"cmdUmSVPlus", "cmdUmSVMinus"}},
};

// The number a value label or text box shows, in the working copy's unit.
double Gezeigt(const NetzwerkZeile& z, const QString& text)
{
    const double v = rux::vb::Val(text.trimmed());
    return z.Anzeige == rux::Darstellung::Zehntel ? std::round(v * 10) : v;
}

// Sets the row's control to another value as an operator would; gives the value the
// control shows afterwards, in the working copy's unit.
double Aendern(const NetzwerkZeile& z, const rux::NetzwerkFenster& w)
{
    const QString name = QLatin1String(z.Steuerelement);
    switch (z.Art) {
    case Steuerart::Kasten: {
        auto* k = Element<QCheckBox>(z.Steuerelement);
        k->setCheckState(k->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
        return k->checkState() == Qt::Checked ? 1 : 0;
    }
    case Steuerart::Option: {
        // The first other option; one hidden for good (a transport not offered) is none.
        // A disabled group takes the choice all the same: its stored value goes back as shown.
        QRadioButton* anders = nullptr;
        int index = -1;
        for (int i = 0; auto* o = OptionKnopf(name, i); ++i)
            if (!anders && !o->isChecked() && !o->isHidden()) {
                anders = o;
                index = i;
            }
        EXPECT_NE(anders, nullptr);
        if (anders)
            anders->setChecked(true);
        return index;
    }
    case Steuerart::Liste: {
        auto* l = Element<QComboBox>(z.Steuerelement);
        EXPECT_GT(l->count(), 1);
        l->setCurrentIndex((l->currentIndex() + 1) % l->count());
        return l->currentIndex();
    }
    case Steuerart::Zahlenfeld:
    case Steuerart::Ganzzahlfeld:
    case Steuerart::Codefeld: {
        auto* f = Element<QLineEdit>(z.Steuerelement);
        f->setText(Gezeigt(z, f->text()) == 37 ? QStringLiteral("38") : QStringLiteral("37"));
        return Gezeigt(z, f->text());
    }
    case Steuerart::Rollbalken: {
        auto* b = Element<QScrollBar>(z.Steuerelement);
        b->setValue(b->value() < 5 ? b->value() + 1 : b->value() - 1);
        return b->value();
    }
    case Steuerart::Wert: {
        const auto [plus, minus] = kStepper.at(z.Steuerelement);
        auto* l = Element<QLabel>(z.Steuerelement);
        const QString vorher = l->text();
        Element<QPushButton>(plus)->click();
        if (l->text() == vorher)
            Element<QPushButton>(minus)->click();
        // The calculation type shows its name, not its number.
        if (z.Sonderfall & rux::EigeneAnzeige)
            return rux::KopieLesen(z, w.Kopie);
        return Gezeigt(z, l->text());
    }
    case Steuerart::Farbe:
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->setCurrentColor(QColor(0x10, 0x20, 0x30));
            d->accept();
        });
        Element<QPushButton>("cmdFarbTestProbeEcke")->click();
        return Element<rux::Farbfeld>(z.Steuerelement)->BackColor();
    }
    return 0;
}

// What the row's control shows, in the working copy's unit.
double Anzeige(const NetzwerkZeile& z)
{
    const QString name = QLatin1String(z.Steuerelement);
    switch (z.Art) {
    case Steuerart::Kasten: {
        const Qt::CheckState s = Element<QCheckBox>(z.Steuerelement)->checkState();
        return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
    }
    case Steuerart::Option:
        for (int i = 0; auto* o = OptionKnopf(name, i); ++i)
            if (o->isChecked())
                return i;
        return -1;
    case Steuerart::Liste:
        return Element<QComboBox>(z.Steuerelement)->currentIndex();
    case Steuerart::Zahlenfeld:
    case Steuerart::Ganzzahlfeld:
    case Steuerart::Codefeld:
        return Gezeigt(z, Element<QLineEdit>(z.Steuerelement)->text());
    case Steuerart::Rollbalken: {
        const int wert = Element<QScrollBar>(z.Steuerelement)->value();
        if (z.Beschriftung) {
            EXPECT_EQ(Gezeigt(z, Element<QLabel>(z.Beschriftung)->text()), wert) << z.Beschriftung;
        }
        return wert;
    }
    case Steuerart::Wert:
        return Gezeigt(z, Element<QLabel>(z.Steuerelement)->text());
    case Steuerart::Farbe:
        return Element<rux::Farbfeld>(z.Steuerelement)->BackColor();
    }
    return -1;
}

// Settings a row needs beside its own to be shown as stored: the shut-down key instead of
// printing exists only with keyboard module 2.
const std::map<std::string, std::function<void(LinienEinstellungenTyp&)>> kBegleitung = {
    {"chkShutDownStattDruck", [](LinienEinstellungenTyp& e) { e.TastaturModulTyp = 2; }},
};

// The camera's two boxes: the CamWin that ticks each.
const std::map<std::string, uint8_t> kKameraBoxen = {{"chkRuxCamEin", 1}, {"chkRuxCamAutomatik", 2}};

class ZeilenTest : public ruxtest::UebernehmenTest, public ::testing::WithParamInterface<Zeile> {
protected:
    void SetUp() override
    {
        UebernehmenTest::SetUp();
        // Any language the option group may pick can be loaded.
        for (int i = 0; i <= 9; ++i)
            tmp.write(QStringLiteral("Sprache_%1.ini").arg(i), rux::SprachDateiMuster());
    }
    ruxtest::DeutscheSprache deutsch_;
};

TEST_P(ZeilenTest, VomSteuerelementInDieEinstellung)
{
    const NetzwerkZeile& z = *GetParam().z;
    Lesen();
    const std::optional<double> vorher = rux::GespeichertLesen(z, LinienEinstellungen);
    rux::NetzwerkFenster& w = Oeffnen();

    const double gezeigt = Aendern(z, w);
    EXPECT_EQ(rux::KopieLesen(z, w.Kopie), gezeigt) << "the control's value is the working copy";
    Annehmen();

    const std::optional<double> danach = rux::GespeichertLesen(z, LinienEinstellungen);
    if (!vorher) {
        // The camera's two boxes make CamWin beside the table; their own test covers it.
        EXPECT_FALSE(danach);
        return;
    }
    ASSERT_TRUE(danach);
    EXPECT_EQ(*danach, rux::GespeicherterWert(z.Um, gezeigt));
    EXPECT_NE(*danach, *vorher) << "the case changes nothing";
    EXPECT_EQ(rux::GespeichertLesen(z, NeuGelesen()), danach) << "rux.ini holds it";
}

TEST_P(ZeilenTest, VonDerEinstellungInsSteuerelement)
{
    const NetzwerkZeile& z = *GetParam().z;
    Lesen();
    if (const auto camWin = kKameraBoxen.find(z.Steuerelement); camWin != kKameraBoxen.end()) {
        // Filled from CamWin beside the table: 1 the camera, 2 with automatic recording.
        LinienEinstellungen.CamWin = camWin->second;
        Oeffnen();
        EXPECT_EQ(Anzeige(z), 1);
        return;
    }
    const double vorher = *rux::GespeichertLesen(z, LinienEinstellungen);
    // A value every kind can show: an option or list index, a tick, a bar position.
    const double wert = z.Art == Steuerart::Kasten || z.Art == Steuerart::Option || z.Art == Steuerart::Liste
        ? (vorher == 1 ? 0 : 1)
        : z.Art == Steuerart::Farbe ? 0x00123456
                                    : (vorher == 2 ? 3 : 2) * (z.Art == Steuerart::Rollbalken ? 1 : 10);
    Speichern(z, LinienEinstellungen, wert);
    if (const auto b = kBegleitung.find(z.Steuerelement); b != kBegleitung.end())
        b->second(LinienEinstellungen);

    rux::NetzwerkFenster& w = Oeffnen();

    const double arbeitswert = rux::ArbeitswertAus(z.Um, wert);
    EXPECT_EQ(rux::KopieLesen(z, w.Kopie), arbeitswert);
    // The calculation type shows its name; the opening cases cover it.
    if (!(z.Sonderfall & rux::EigeneAnzeige)) {
        EXPECT_EQ(Anzeige(z), arbeitswert);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, ZeilenTest, ::testing::ValuesIn(Zeilen()),
                         ruxtest::ZeilenName);

} // namespace
