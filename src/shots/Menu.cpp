#include "shots/Menu.h"

#include "config/Ablauf.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "devices/KX90PC.h"
#include "hitlink/BahnLink.h"
#include "hitlink/Link.h"
#include "lang/Sprache.h"
#include "network/Buchungen.h"
#include "network/NetzwerkAbfrage.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/MeldungZeigen.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"

#include <algorithm>
#include <cmath>

namespace rux {

namespace {

// Design of the button column, in twips (shots/fenster/MenuFenster.cpp builds it): the
// first button's top, "Computer abschalten"'s and the last's, each 540 high.
constexpr int kHoehe = 540;
constexpr int kOptionenOben = 120;
constexpr int kShutDownOben = 2760;
constexpr int kSchliessenOben = 6000;

QString zweiStellen(int64_t n)
{
    QString t = QString::number(n);
    if (t.size() < 2)
        t.prepend(QLatin1Char('0'));
    return t;
}

} // namespace

MenuForm::MenuForm()
{
    auto knopf = [this](const char* name, void (MenuForm::*aktion)()) {
        auto* k = new MenuKnopf(this);
        k->setObjectName(QString::fromLatin1(name));
        QObject::connect(k, &MenuKnopf::Geklickt, this, [this, aktion] { (this->*aktion)(); });
        return k;
    };
    Optionen = knopf("Optionen", &MenuForm::Optionen_Click);
    ProgrammAuswahl = knopf("ProgrammAuswahl", &MenuForm::ProgrammAuswahl_Click);
    LadeAlteDaten = knopf("LadeAlteDaten", &MenuForm::LadeAlteDaten_Click);
    SysOp = knopf("SysOp", &MenuForm::SysOp_Click);
    cmdShutDown = knopf("cmdShutDown", &MenuForm::cmdShutDown_Click);
    Schuss_Editor = knopf("Schuss_Editor", &MenuForm::Schuss_Editor_Click);
    MultiEditorTaste = knopf("MultiEditorTaste", &MenuForm::MultiEditorTaste_Click);
    RUX_COM = knopf("RUX_COM", &MenuForm::RUX_COM_Click);
    Network = knopf("Network", &MenuForm::Network_Click);
    Schliessen = knopf("Schliessen", &MenuForm::Schliessen_Click);

    auto zeitgeber = [this](QTimer& t, const char* name, int intervall, void (MenuForm::*handler)()) {
        t.setParent(this);
        t.setObjectName(QString::fromLatin1(name));
        if (intervall > 0)
            t.setInterval(intervall);
        if (handler)
            QObject::connect(&t, &QTimer::timeout, this, [this, handler] { (this->*handler)(); });
    };
    zeitgeber(ZeitKontrolle, "ZeitKontrolle", 500, &MenuForm::ZeitKontrolle_Timer);
    zeitgeber(AnzeigeVerzug, "AnzeigeVerzug", 0, &MenuForm::AnzeigeVerzug_Timer);
    zeitgeber(tmrSlaveCountDown, "tmrSlaveCountDown", 75, &MenuForm::tmrSlaveCountDown_Timer);
    zeitgeber(tmrWertungsTasteLS, "tmrWertungsTasteLS", 1000, &MenuForm::tmrWertungsTasteLS_Timer);
    zeitgeber(tmrZufallstreffer, "tmrZufallstreffer", 60000, &MenuForm::tmrZufallstreffer_Timer);
    zeitgeber(ServerAbfrage, "ServerAbfrage", 0, &MenuForm::ServerAbfrage_Timer);
    zeitgeber(Neuabfrage, "Neuabfrage", 32000, &MenuForm::Neuabfrage_Timer);
    zeitgeber(tmrBuchungen, "tmrBuchungen", 1000, &MenuForm::tmrBuchungen_Timer);
    // The further queues beside the server's (channel 0).
    ::rux::DutyList.Laden(1);
    ::rux::DutyList.Laden(4);
    ::rux::DutyList.Laden(2);
    ::rux::DutyList.Laden(3);

    // The clock runs from the moment the menu exists.
    ZeitKontrolle.start();
}

MenuForm& Menu()
{
    // Created once and kept to the end of the process: its timers and queues must outlive
    // every window.
    static MenuForm* m = new MenuForm();
    return *m;
}

void MenuForm::tmrBuchungen_Timer()
{
    ::rux::tmrBuchungen_Timer();
}

void MenuForm::ServerAbfrage_Timer()
{
    ::rux::ServerAbfrage_Timer();
}

void MenuForm::Neuabfrage_Timer()
{
    ::rux::Neuabfrage_Timer();
}

// ---- window ----------------------------------------------------------------------------

void MenuForm::setVisible(bool sichtbar)
{
    if (sichtbar && !angebunden_)
        emit LadenAngefordert();
    // With a window attached the window reports what it became; without one the state is
    // the module's alone.
    if (!angebunden_)
        sichtbar_ = sichtbar;
    emit SichtbarkeitAngefordert(sichtbar);
}

void MenuForm::SetHeight(int32_t twips)
{
    if (!angebunden_)
        hoehe_ = std::max<int32_t>(0, twips);
    emit HoeheAngefordert(twips);
}

void MenuForm::Form_Activate()
{
    emit TexteAngefordert();
    show();
    if (Optionen->isEnabled())
        Optionen->setFocus();
}

void MenuForm::Form_Deactivate()
{
    if (deaktivierung_)
        return;
    deaktivierung_ = true;
    platform::LetQueueRun();
    hide();
    Scheibe().Scheiben_Aufbau();
    deaktivierung_ = false;
}

void MenueHoehenBerechnen()
{
    MenuForm& m = Menu();
    m.RahmenMessen();
    m.SetHeight(0);
    const int32_t h0 = m.Height();
    MenueHoeheVoll = 2 * h0 + kSchliessenOben + kHoehe + 2 * kOptionenOben;
    MenueHoeheKurz = h0 + kShutDownOben + kHoehe + kOptionenOben;
    m.SetHeight(MenueHoeheVoll);
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.ShutDownTaste == 0)
        m.cmdShutDown->setEnabled(false);
    else if (e.ShutDownTaste == 1)
        m.cmdShutDown->setEnabled(true);
    if (e.OptionTaste == 0)
        m.Optionen->setEnabled(false);
    else if (e.OptionTaste == 1)
        m.Optionen->setEnabled(true);
    platform::LetQueueRun();
    m.SetHeight(MenueHoeheKurz);
}

// ---- buttons ---------------------------------------------------------------------------

void MenuForm::Optionen_Click()
{
    emit FensterOeffnen(MenuZiel::Optionen);
}

void MenuForm::ProgrammAuswahl_Click()
{
    emit FensterOeffnen(MenuZiel::ProgrammAuswahl);
}

void MenuForm::LadeAlteDaten_Click()
{
    emit FensterOeffnen(MenuZiel::LadeAlteDaten);
}

void MenuForm::SysOp_Click()
{
    emit FensterOeffnen(MenuZiel::SysOp);
}

void MenuForm::cmdShutDown_Click()
{
    ComputerAbschalten();
}

void MenuForm::Schuss_Editor_Click()
{
    // The editor opens in place of the menu.
    emit FensterOeffnen(MenuZiel::SchussEditor);
    hide();
}

void MenuForm::MultiEditorTaste_Click()
{
    emit FensterOeffnen(MenuZiel::MultiEditor);
}

void MenuForm::RUX_COM_Click()
{
    emit FensterOeffnen(MenuZiel::RuxCom);
}

void MenuForm::Network_Click()
{
    emit FensterOeffnen(MenuZiel::Netzwerk);
}

void MenuForm::Schliessen_Click()
{
    ZurueckZuWindows();
}

// ---- the two ways out ------------------------------------------------------------------

void ComputerAbschalten()
{
    Hinweis().HinweisFenster(Sprache.Hinweis.HinweisText_Menu_Shutdown, 1, Sprache.Hinweis.HinweisText_Menu_SDTitel, 2, 0);
    Hinweis().HinweisMeldung = 9;
    if (MeldungZeigen() == 1) {
        if (LinienEinstellungen.NetzOK == 1)
            DatenbankSchliessen();
        ProgrammBeenden();
    }
}

void ZurueckZuWindows()
{
    Hinweis().HinweisFenster(Sprache.Hinweis.Hinweis_Menu_Beenden, 1, Sprache.Hinweis.Hinweis_Menu_BTitel, 2, 0);
    Hinweis().HinweisMeldung = 9;
    if (MeldungZeigen() == 1) {
        if (LinienEinstellungen.NetzOK == 1)
            DatenbankSchliessen();
        ProzessBeenden();
    }
}

// ---- timers ----------------------------------------------------------------------------

void MenuForm::ZeitKontrolle_Timer()
{
    platform::LetQueueRun();
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.Uhr == 1)
        Titelleiste().Uhr.Caption = UhrzeitText(Jetzt().time());
    // With the countdown on, a turning-target lane counts down its scoring window on its
    // own timer: the match time is neither shown nor counted here, so it can neither end
    // the shooting time nor free the menu keys. With the countdown off the remaining time
    // is counted, not shown, for the notice below.
    if (e.CountDown == 1) {
        if (DefGanz(AktScheibe.ScheibenArt) != 4)
            Titelleiste().CountDown.Caption = RestzeitText();
    } else {
        RestzeitText();
    }
    // What other parts wrote on the bar since the last tick shows at the latest now.
    Titelleiste().Abgleichen();
    if (SchiesszeitMeldung == 1 && Restzeit <= 0) {
        Hinweis().HinweisFenster(Sprache.Hinweis.HW_SchiessZeitFertig, 2, Sprache.Hinweis.HW_SchiessZeitEnde, 1, 0);
        SchiesszeitMeldung = 0;
        if (StartDatenOK == 1 && LinieAngemeldet == 1 && WettkampfLaeuft == 1)
            ProgrammFreigeben();
    }
}

void MenuForm::AnzeigeVerzug_Timer()
{
    AnzeigeVerzug.stop();
    AnzeigeAktualisieren(0);
}

double SlaveRestzeit(double t)
{
    // A scoring window opened just before midnight keeps counting after it.
    if (t < TastenZeit)
        t += 86400.0;
    const double c = std::floor(100.0 * (TastenZeit + AktSchiessZeit - t)) / 100.0;
    return c > 0 ? c : 0.0;
}

void MenuForm::tmrSlaveCountDown_Timer()
{
    if (KX90PC().PositionWertungsTaste) {
        Titelleiste().CountDown.Caption = vb::CStr(SlaveRestzeit(SekundenSeitMitternacht()));
        Titelleiste().Abgleichen();
    } else {
        Titelleiste().CountDown.Caption = QStringLiteral("0");
        Titelleiste().Abgleichen();
        tmrSlaveCountDown.stop();
    }
}

void MenuForm::tmrWertungsTasteLS_Timer()
{
    WertungsBlockAktiv = 0;
    tmrWertungsTasteLS.stop();

    const int zahl = AktWettbewerb.WertungsSchussZahl;
    const int ende = WertungsBlockStart + zahl;
    const int index = AktDaten.LetzterIndex();
    if (index >= ende || zahl <= 0) {
        WertungsBlockScheibe = -1;
    } else {
        // Fill the block up to its size. The count is fixed before the first filler: a
        // filler the hit processing does not store must not keep the loop going, and the
        // record never holds more than its 150 shots.
        const int fueller = std::min(ende, static_cast<int>(SchussDaten::MaxIndex)) - index;
        for (int i = 0; i < fueller; ++i)
            WertungsTasteLeerSchuss();
        WertungsBlockScheibe = AktScheibenIndex;
    }
    WertungsBlockStart = static_cast<int16_t>(AktDaten.LetzterIndex());
    // Only the block's own lock: the 150-shot limit, the end of a prize shooting and a
    // lowered target keep theirs.
    SchussSperreAufheben(Sperrgrund::WertungsBlock);

    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.DoppelRadero == 1 && e.BaseAdress != e.Zieladresse) {
        // Back to the back unit; a block start may have switched to the front unit.
        SerialLink& link = BahnLink();
        link.txtAddress = QString::number(e.BaseAdress);
        link.AddrOK_Knopf();
    }
}

void MenuForm::tmrZufallstreffer_Timer()
{
    if (LinienEinstellungen.ZufallsTreffer == 1) {
        ZufallstrefferErzeugen();
    } else {
        LinienEinstellungen.ZufallsTreffer = 0;
        tmrZufallstreffer.stop();
    }
}

// ---- remaining shooting time -----------------------------------------------------------

QString RestzeitText()
{
    return RestzeitTextBei(SekundenSeitMitternacht());
}

QString RestzeitTextBei(double t)
{
    // The shooting time started before midnight.
    if (t < AktDaten.StartTimer || t < CountDownStart)
        t += 86400.0;

    double r;
    if (ServerSchiessZeit != 0)
        r = ServerSchiessZeit + CountDownStart - t;
    else
        r = DefZahl(AktWettbewerb.SchiessZeit) * 60.0 + AktDaten.StartTimer - t;

    int64_t s = static_cast<int64_t>(std::floor(r));
    int64_t v;
    if (CountDownStart > 0 || WettkampfLaeuft == 1 || StartDatenOK == 0) {
        v = s;
    } else {
        v = 0;
        s = 0;
    }

    if (s < 0)
        s = -s;
    int64_t h = s / 3600;
    s -= h * 3600;
    if (h >= 24)
        h = 0;
    const int64_t m = s / 60;
    s -= m * 60;
    const int64_t sek = s % 60;

    Restzeit = static_cast<double>(v);
    if (v < 0)
        return QStringLiteral("00:00:00");
    return zweiStellen(h) + QLatin1Char(':') + zweiStellen(m) + QLatin1Char(':') + zweiStellen(sek);
}

void MenuZuruecksetzen()
{
    Restzeit = 0;
    MenueHoeheVoll = 0;
    MenueHoeheKurz = 0;
}

} // namespace rux
