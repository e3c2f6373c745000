// The value editors of the settings window: steppers, check boxes, option groups, lists,
// scroll bars, the buttons that open neighbouring windows, the keypad and the number text
// boxes. Each changes only its working copy and the window's own controls.
#include "settings/fenster/Netzwerk.h"

#include "platform/Secret.h"
#include "platform/vb.h"
#include "print/fenster/Druckmenu.h"
#include "extras/fenster/frmPreisschiessenEinstellung.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "programme/fenster/frmTrefferDarstellung.h"
#include "settings/Eingabe.h"
#include "settings/Zeilen.h"
#include "settings/fenster/Steuerelemente.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>

namespace rux {

namespace {

using Kopien = NetzwerkArbeitskopien;

// The option group that is no row of the table: its one choice makes two settings.
constexpr const char* kDruckKnopfFunktion = "optDruckKnopfFunktion";

int kastenWert(Qt::CheckState s)
{
    // 0 cleared, 1 ticked, 2 greyed.
    return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
}

// The flags of the language tab answer a click; a disabled flag does not.
class FlaggenFilter : public QObject {
public:
    FlaggenFilter(NetzwerkFenster* f)
        : QObject(f), f_(f)
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            const QString n = o->objectName();
            if (n.startsWith(QLatin1String("Flage")))
                f_->Flage_Click(n.mid(5).toInt());
        }
        return false;
    }

private:
    NetzwerkFenster* f_;
};

} // namespace

void NetzwerkFenster::wertZeigen(const char* label, double wert)
{
    beschriftung(label, vb::Str(wert));
}

void NetzwerkFenster::editorenVerbinden()
{
    NetzwerkArbeitskopien& K = Kopie;
    auto knopf = [this](const char* name, std::function<void()> tun) {
        connect(findChild<QPushButton*>(QLatin1String(name)), &QPushButton::clicked, this, std::move(tun));
    };

    // Steppers; each rule at its limits as the operator knows them, the uneven ones included.
    knopf("Plus", [this, &K] { K.LinienNummer = std::min(K.LinienNummer + 1, 999.0); wertZeigen("Nummer", K.LinienNummer); });
    knopf("Minus", [this, &K] { K.LinienNummer = std::max(K.LinienNummer - 1, 1.0); wertZeigen("Nummer", K.LinienNummer); });
    // The stand number wraps upwards but stops at 1 downwards.
    knopf("PlusStand", [this, &K] {
        K.Standnummer += 1;
        if (K.Standnummer > 99)
            K.Standnummer = 1;
        wertZeigen("Standnummer", K.Standnummer);
    });
    knopf("MinusStand", [this, &K] { K.Standnummer = std::max(K.Standnummer - 1, 1.0); wertZeigen("Standnummer", K.Standnummer); });
    knopf("cmdSlotsPlus", [this, &K] { K.Slots = std::clamp(K.Slots + 1, 1.0, 100.0); wertZeigen("lblSlots", K.Slots); });
    knopf("cmdSlotsMinus", [this, &K] { K.Slots = std::clamp(K.Slots - 1, 1.0, 100.0); wertZeigen("lblSlots", K.Slots); });
    // Rotation wraps to the other end itself, whatever the step.
    // (The step is copied out of the pair: clang before 16 does not capture a structured
    // binding.)
    for (const auto& knopfSchritt : {std::pair{"cmdDrehungPlus", 1}, std::pair{"cmdDrehungMinus", -1},
                                     std::pair{"cmdDrehungPlus10", 10}, std::pair{"cmdDrehungMinus10", -10}})
        knopf(knopfSchritt.first, [this, &K, schritt = knopfSchritt.second] {
            K.Drehung += schritt;
            if (K.Drehung > 360)
                K.Drehung = 0;
            else if (K.Drehung < 0)
                K.Drehung = 360;
            beschriftung("lblDrehung", vb::CStrPoint(K.Drehung));
        });
    knopf("NKSPlus", [this, &K] {
        K.NachKommaStellen = K.NachKommaStellen + 1 > 3 ? 0 : K.NachKommaStellen + 1;
        wertZeigen("NKStellen", K.NachKommaStellen);
    });
    knopf("NKSMinus", [this, &K] {
        K.NachKommaStellen = K.NachKommaStellen - 1 < 0 ? 3 : K.NachKommaStellen - 1;
        wertZeigen("NKStellen", K.NachKommaStellen);
    });
    // The buttons never reach type 4, which only a stored setting can hold.
    knopf("BArtPlus", [this, &K] {
        if (K.BerechnungsArt < 3) {
            K.BerechnungsArt += 1;
            BerechnungsArtZeigen(int(K.BerechnungsArt));
        }
    });
    knopf("BArtMinus", [this, &K] {
        if (K.BerechnungsArt > 0) {
            K.BerechnungsArt -= 1;
            BerechnungsArtZeigen(int(K.BerechnungsArt));
        }
    });
    for (const auto& knopfSchritt : {std::pair{"XOffsetPlus", 1}, std::pair{"XOffsetMinus", -1},
                                     std::pair{"XOffsetPlus10", 10}, std::pair{"XOffsetMinus10", -10}})
        knopf(knopfSchritt.first, [this, &K, schritt = knopfSchritt.second] {
            K.XOffset = static_cast<float>(K.XOffset + schritt);
            beschriftung("XOffset", vb::Str(static_cast<float>(K.XOffset)));
        });
    for (const auto& knopfSchritt : {std::pair{"YOffsetPlus", 1}, std::pair{"YOffsetMinus", -1},
                                     std::pair{"YOffsetPlus10", 10}, std::pair{"YOffsetMinus10", -10}})
        knopf(knopfSchritt.first, [this, &K, schritt = knopfSchritt.second] {
            K.YOffset = static_cast<float>(K.YOffset + schritt);
            beschriftung("YOffset", vb::Str(static_cast<float>(K.YOffset)));
        });
    knopf("MikroPlus", [this, &K] { K.Papiervorschub = uint8_t(std::min(K.Papiervorschub + 1, 15)); wertZeigen("Mikro", K.Papiervorschub); });
    knopf("MikroMinus", [this, &K] { K.Papiervorschub = uint8_t(std::max(K.Papiervorschub - 1, 0)); wertZeigen("Mikro", K.Papiervorschub); });
    // The switch-over advance is off (0) or at least 4 steps.
    knopf("cmdUmSVPlus", [this, &K] {
        if (K.UmschaltVS < 4)
            K.UmschaltVS = 4;
        else if (K.UmschaltVS < 100)
            K.UmschaltVS = uint8_t(K.UmschaltVS + 1);
        wertZeigen("lblUmschaltVS", K.UmschaltVS);
    });
    knopf("cmdUmSVMinus", [this, &K] {
        K.UmschaltVS = K.UmschaltVS <= 4 ? 0 : uint8_t(K.UmschaltVS - 1);
        wertZeigen("lblUmschaltVS", K.UmschaltVS);
    });
    // The advance delay is held in tenths of a second and shown in seconds.
    knopf("cmdVVPlus", [this, &K] {
        if (K.VorschubVerzoegerung < 100)
            K.VorschubVerzoegerung = uint8_t(K.VorschubVerzoegerung + 1);
        wertZeigen("lblVorschubVerzoegerung", K.VorschubVerzoegerung / 10.0);
    });
    knopf("cmdVVMinus", [this, &K] {
        if (K.VorschubVerzoegerung > 0)
            K.VorschubVerzoegerung = uint8_t(K.VorschubVerzoegerung - 1);
        wertZeigen("lblVorschubVerzoegerung", K.VorschubVerzoegerung / 10.0);
    });
    // Print picture size and margins: plus clamps at 250, minus stops at 0.
    struct Druckwert { const char* Name; double Kopien::*Wert; const char* Label; };
    for (const Druckwert& d : {Druckwert{"DruckZoom", &Kopien::DruckZoom, "lblDruckZoom"},
                               Druckwert{"DruckXPos", &Kopien::DruckXPos, "lblDruckXPos"},
                               Druckwert{"DruckYPos", &Kopien::DruckYPos, "lblDruckYPos"}}) {
        const QByteArray n(d.Name);
        auto wert = d.Wert;
        const char* label = d.Label;
        for (int schritt : {1, -1, 10, -10}) {
            const QByteArray name = n + (schritt > 0 ? "Plus" : "Minus") + (std::abs(schritt) == 10 ? "10" : "");
            knopf(name.constData(), [this, &K, wert, label, schritt] {
                double& v = K.*wert;
                if (schritt > 0)
                    v = std::min(v + schritt, 250.0);
                else if (schritt == -1 && v > 0)
                    v -= 1;
                else if (schritt == -10)
                    v = v <= 9 ? 0 : v - 10;
                wertZeigen(label, v);
            });
        }
    }
    for (int i = 0; i < 2; ++i)
        knopf(i == 0 ? "ComPortTaste0" : "ComPortTaste1", [this, i] { ComPortTaste_Click(i); });

    // The controls of the table's rows, each by its kind. A state set by code runs the
    // handler as a click does.
    auto optionVerbinden = [this](const QString& gruppe) {
        for (int i = 0; auto* o = findChild<QRadioButton*>(gruppe + QString::number(i)); ++i)
            connect(o, &QRadioButton::toggled, this, [this, gruppe, i](bool an) {
                if (an)
                    optionGeklickt(gruppe, i);
            });
    };
    for (const NetzwerkZeile& z : NetzwerkZeilen()) {
        const QString name = QLatin1String(z.Steuerelement);
        switch (z.Art) {
        case Steuerart::Kasten:
            connect(findChild<QCheckBox*>(name), &QCheckBox::stateChanged, this,
                    [this, name](int s) { kastenGeklickt(name, kastenWert(Qt::CheckState(s))); });
            break;
        case Steuerart::Option:
            optionVerbinden(name);
            break;
        case Steuerart::Liste:
            // A refill by the localisation is silent and keeps the pick.
            connect(findChild<QComboBox*>(name), &QComboBox::currentIndexChanged, this, [this, &z](int i) {
                if (i >= 0)
                    KopieSetzen(z, Kopie, i);
            });
            break;
        case Steuerart::Zahlenfeld:
        case Steuerart::Ganzzahlfeld:
        case Steuerart::Codefeld: {
            auto* feld = findChild<QLineEdit*>(name);
            connect(feld, &QLineEdit::textChanged, this, [this, &z, feld] { textGeaendert(z, feld); });
            break;
        }
        case Steuerart::Rollbalken:
            // Each range is one wider than its rule, so the handler's rule decides.
            connect(findChild<QScrollBar*>(name), &QScrollBar::valueChanged, this,
                    [this, name](int v) { rollbalkenGeaendert(name, v); });
            break;
        case Steuerart::Wert:
        case Steuerart::Farbe:
            // Their editors are the buttons connected above and below.
            break;
        }
    }
    optionVerbinden(QLatin1String(kDruckKnopfFunktion));

    // Neighbouring windows, shown without blocking this one.
    auto zeigen = [](QWidget& w) {
        w.show();
        w.raise();
    };
    knopf("cmdDemos", [zeigen] { zeigen(frmDemoAnzeigen()); });
    knopf("cmdEinstellungPreisschiessen", [zeigen] { zeigen(frmPreisschiessenEinstellung()); });
    knopf("cmdSchussZaehler", [zeigen] { zeigen(frmSchussZaehler()); });
    knopf("cmdTrefferDarstellung", [zeigen] { zeigen(frmTrefferDarstellung()); });
    knopf("cmdDruckEinstellung", [this] { cmdDruckEinstellung_Click(); });
    knopf("cmdFarbTestProbeEcke", [this] { cmdFarbTestProbeEcke_Click(); });

    // Language flags; 5, 6 and 9 have no language file to go with them.
    auto* filter = new FlaggenFilter(this);
    for (int i = 0; i <= 9; ++i) {
        auto* flagge = findChild<QLabel*>(QStringLiteral("Flage%1").arg(i));
        flagge->installEventFilter(filter);
        if (i == 5 || i == 6 || i == 9)
            flagge->setEnabled(false);
    }

    // The keypad.
    for (int i = 0; i < 4; ++i)
        connect(AnwahlKnopf[size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                Anwahl_Click(i);
        });
    for (int i = 0; i <= 11; ++i)
        knopf(QStringLiteral("Taste%1").arg(i).toLatin1().constData(), [this, i] { Taste_Click(i); });
}

void NetzwerkFenster::kastenGeklickt(const QString& name, int wert)
{
    if (const NetzwerkZeile* z = NetzwerkZeileVon(name))
        KopieSetzen(*z, Kopie, wert);
    if (name == QLatin1String("chkRuxCamEin")) {
        // The camera's margin and size keep their values while the camera is off.
        for (const char* n : {"vscRuxCamRand", "vscRuxCamSize", "lblRuxCamRand", "lblRuxCamSize",
                              "lblRuxCamRandBez", "lblRuxCamSizeBez", "chkRuxCamAutomatik"})
            findChild<QWidget*>(QLatin1String(n))->setEnabled(wert == 1);
    } else if (name == QLatin1String("chkSerialIn")) {
        findChild<QWidget*>(QStringLiteral("fraSerialSync"))->setVisible(wert == 1);
    } else if (name == QLatin1String("cbxISSFZehntel")) {
        findChild<QWidget*>(QStringLiteral("cbxZehntel"))->setEnabled(wert != 1);
    }
}

void NetzwerkFenster::optionGeklickt(const QString& gruppe, int Index)
{
    if (const NetzwerkZeile* z = NetzwerkZeileVon(gruppe))
        KopieSetzen(*z, Kopie, Index);
    if (gruppe == QLatin1String(kDruckKnopfFunktion)) {
        Kopie.Druckmenu = Index == 0 ? 1 : 0;
        Kopie.NeueScheibe = Index == 1 ? 1 : 0;
    } else if (gruppe == QLatin1String("optHostOSlave")) {
        findChild<QWidget*>(QStringLiteral("chkFreierSlave"))->setEnabled(Index == 1);
    } else if (gruppe == QLatin1String("optTastaturModul")) {
        auto* quick = findChild<QCheckBox*>(QStringLiteral("chkQuickMenu"));
        auto* stattDruck = findChild<QCheckBox*>(QStringLiteral("chkShutDownStattDruck"));
        if (Index == 2) {
            stattDruck->setEnabled(true);
        } else if (Index == 3) {
            // The module forces the quick menu on.
            Kopie.ModeProgrammAuswahl = 2;
            quick->setTristate(true);
            quick->setCheckState(Qt::PartiallyChecked);
            quick->setEnabled(false);
            stattDruck->setEnabled(false);
            stattDruck->setCheckState(Qt::Unchecked);
        } else {
            // Leaving a module that forced the quick menu leaves it switched on.
            if (Kopie.ModeProgrammAuswahl == 2) {
                Kopie.ModeProgrammAuswahl = 1;
                quick->setCheckState(Qt::Checked);
                quick->setTristate(false);
                quick->setEnabled(true);
            }
            stattDruck->setCheckState(Qt::Unchecked);
            stattDruck->setEnabled(false);
        }
    }
}

void NetzwerkFenster::rollbalkenGeaendert(const QString& name, int v)
{
    auto* s = findChild<QScrollBar*>(name);
    // A value outside the rule is set again; the nested run shows and stores it.
    auto neu = [s](int wert) { s->setValue(wert); };
    // The value that passed the rule goes into the row's working copy.
    auto uebernehmen = [this, &name, v] {
        if (const NetzwerkZeile* z = NetzwerkZeileVon(name))
            KopieSetzen(*z, Kopie, v);
    };
    if (name == QLatin1String("hscAusgabePort")) {
        if (v < 1)
            return neu(1);
        beschriftung("lblAusgabePort", QString::number(v));
        uebernehmen();
    } else if (name == QLatin1String("hscDZORMComPortNr")) {
        if (v < 1)
            return neu(64);
        if (v > 64)
            return neu(1);
        beschriftung("lblDZORMComPortNr", QString::number(v));
        uebernehmen();
    } else if (name == QLatin1String("hscErsteLinie")) {
        if (v < 1)
            return neu(1);
        if (v > 255)
            return neu(255);
        // The group keeps its size; the last lane stops at 255.
        const int d = v - Kopie.ErsteLinie;
        auto* letzte = findChild<QScrollBar*>(QStringLiteral("hscLetzteLinie"));
        letzte->setMinimum(v);
        letzte->setValue(std::min(letzte->value() + d, 255));
        beschriftung("lblErsteLinie", QString::number(v));
        uebernehmen();
    } else if (name == QLatin1String("hscLetzteLinie")) {
        if (v < 1)
            return neu(1);
        if (v > 255)
            return neu(255);
        auto* erste = findChild<QScrollBar*>(QStringLiteral("hscErsteLinie"));
        if (v < erste->value())
            erste->setValue(v);
        beschriftung("lblLetzteLinie", QString::number(v));
        uebernehmen();
    } else if (name == QLatin1String("vscRuxCamRand") || name == QLatin1String("vscRuxCamSize")) {
        if (v < 1)
            return neu(1);
        if (v > 100)
            return neu(100);
        const bool rand = name == QLatin1String("vscRuxCamRand");
        beschriftung(rand ? "lblRuxCamRand" : "lblRuxCamSize", QString::number(v));
        uebernehmen();
        // Margin and size together fill at most the screen.
        auto* andere = findChild<QScrollBar*>(rand ? QStringLiteral("vscRuxCamSize") : QStringLiteral("vscRuxCamRand"));
        if (v + andere->value() > 100)
            andere->setValue(100 - v);
    }
}

void NetzwerkFenster::textGeaendert(const NetzwerkZeile& Z, QLineEdit* feld)
{
    const QString text = feld->text();
    const double zahl = vb::Val(text);
    // Written back with a point, which is what the reading knows; the second run reads
    // the same number and ends there.
    auto zurueck = [feld, &text](const QString& neu) {
        if (neu != text)
            feld->setText(neu);
    };
    switch (Z.Art) {
    case Steuerart::Zahlenfeld:
        KopieSetzen(Z, Kopie, zahl);
        zurueck(ZeilenText(Z.Anzeige, zahl));
        break;
    case Steuerart::Ganzzahlfeld:
        // A number beyond the copy's type leaves the working copy as it was and shows it again.
        KopieSetzen(Z, Kopie, zahl);
        zurueck(ZeilenText(Z.Anzeige, KopieLesen(Z, Kopie)));
        break;
    case Steuerart::Codefeld: {
        // A number beyond the copy's type or the row's range leaves the working copy as it
        // was; the box keeps the text.
        const double ganz = vb::RoundHalfEven(zahl);
        if (Z.Min == Z.Max || (ganz >= Z.Min && ganz <= Z.Max))
            KopieSetzen(Z, Kopie, zahl);
        break;
    }
    default:
        break;
    }
}

void NetzwerkFenster::ComPortTaste_Click(int Index)
{
    int16_t& port = Kopie.SerialSyncComPort;
    if (Index == 0)
        port = port + 1 > 64 ? 1 : int16_t(port + 1);
    else
        port = port - 1 < 1 ? 64 : int16_t(port - 1);
    text("Eingabe_ComNr", QString::number(port));
}

void NetzwerkFenster::Flage_Click(int Index)
{
    auto* flagge = findChild<QLabel*>(QStringLiteral("Flage%1").arg(Index));
    if (!flagge || !flagge->isEnabled())
        return;
    Kopie.SprachNr = uint8_t(Index);
    option("optSprache", Index);
}

void NetzwerkFenster::cmdDruckEinstellung_Click()
{
    DruckmenuFenster& d = Druckmenu();
    d.AusdruckenVerbergen();
    d.show();
    d.raise();
}

void NetzwerkFenster::cmdFarbTestProbeEcke_Click()
{
    QColorDialog dlg(this);
    dlg.setObjectName(QStringLiteral("cdlFarbauswahl"));
    // A cancelled dialog leaves the colour as it was: the operator declined the change.
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QColor c = dlg.selectedColor();
    Kopie.FarbeDerProbeEcke = int32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
    findChild<Farbfeld*>(QStringLiteral("shpFarbTestProbeEcke"))->setBackColor(Kopie.FarbeDerProbeEcke);
}

// ---- keypad ----------------------------------------------------------------------------------

namespace {

// A keypad field: its label, check kind and working copy (none for the operator code).
struct TastenFeld {
    int Tab, Wahl;
    const char* Label;
    int Art;
    double Kopien::*Wert;
};
constexpr TastenFeld kTastenFelder[] = {
    {2, 0, "lblDrehung", EingabeDrehung, &Kopien::Drehung},
    {2, 1, "XOffset", EingabeOffset, &Kopien::XOffset},
    {2, 2, "YOffset", EingabeOffset, &Kopien::YOffset},
    {5, 0, "lblDruckZoom", EingabeDruck, &Kopien::DruckZoom},
    {5, 1, "lblDruckXPos", EingabeDruck, &Kopien::DruckXPos},
    {5, 2, "lblDruckYPos", EingabeDruck, &Kopien::DruckYPos},
    {6, 0, "Nummer", EingabeLinieOderSlots, &Kopien::LinienNummer},
    {6, 1, "Standnummer", EingabeStand, &Kopien::Standnummer},
    {6, 2, "lblSysOpCode", EingabeCode, nullptr},
    {6, 3, "lblSlots", EingabeLinieOderSlots, &Kopien::Slots},
};

} // namespace

void NetzwerkFenster::Anwahl_Click(int Index)
{
    if (int* gewaehlt = AnwahlVonTab(SystemKartei->Tab()))
        *gewaehlt = Index;
}

void NetzwerkFenster::Taste_Click(int Index)
{
    const int tab = SystemKartei->Tab();
    const int* gewaehlt = AnwahlVonTab(tab);
    if (!gewaehlt)
        return;
    const TastenFeld* feld = nullptr;
    for (const TastenFeld& f : kTastenFelder)
        if (f.Tab == tab && f.Wahl == *gewaehlt)
            feld = &f;
    if (!feld)
        return;
    const bool code = feld->Art == EingabeCode;
    if (code && Index == 11)
        return;  // "-" leaves the code as it is
    // The operator code is taken from the working copy, never from its mask; a stored code
    // is a hash, so keying starts a new code.
    QString t = code ? (Kopie.SysOpCodeNeu ? Kopie.SysOpCode : QString())
                     : findChild<QLabel*>(QLatin1String(feld->Label))->text().trimmed();
    if (Index <= 9)
        t += QString::number(Index);
    else if (Index == 10)
        t = code ? QString() : QStringLiteral("0");
    else if (tab == 2 && *gewaehlt != 0)
        t = vb::CStrPoint(-vb::Val(t));
    t = EingabePruefen(feld->Art, t);

    if (code) {
        Kopie.SysOpCode = t;
        Kopie.SysOpCodeNeu = true;
        beschriftung(feld->Label, QString(t.size(), QLatin1Char('*')));
        return;
    }
    double& wert = Kopie.*feld->Wert;
    const double zahl = vb::Val(t);
    if (feld->Art == EingabeDrehung) {
        wert = vb::RoundHalfEven(zahl);
        beschriftung(feld->Label, vb::CStrPoint(wert));
    } else if (feld->Art == EingabeOffset) {
        // Held as a single, shown whole.
        wert = static_cast<float>(zahl);
        beschriftung(feld->Label, vb::CStrPoint(vb::RoundHalfEven(wert)));
    } else if (feld->Wert == &Kopien::Slots) {
        // The slots show the accepted text as typed.
        wert = vb::RoundHalfEven(zahl);
        beschriftung(feld->Label, t);
    } else {
        wert = zahl;
        beschriftung(feld->Label, vb::CStrPoint(zahl));
    }
}

} // namespace rux
