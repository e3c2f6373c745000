// Unit addresses: the address steppers and the take-over in the serial-link window, and
// the login that assigns a new address to the unit on the line (WNAN broadcast), seen by
// the measuring-unit simulator over a real pseudo-terminal.
#include "hitlink/frmMainTestHilfe.h"

#include "hitlink/AdressVergabe.h"
#include "platform/Secret.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ruxtest::FensterFixture;
using rux::frmMain;

// Expected both for a refused login and when no login is set up at all, so the operator sees the
// same words in either case.
const QString FalscheAnmeldung = QStringLiteral("Ungültiges Kennwort. Bitte versuchen Sie es noch einmal!");
const QString AdressMeldung = QStringLiteral("Eingabe der Addresse ungueltig (zulaessige Werte von 1- 64)");

// Joins the link window, its login window and the unit simulator. A login test writes
// platform.ini, starts the simulator, loads the link, fills txtAddress and then logs in; the new
// address comes from that box, so the tests fill it before they open the login.
class AdressVergabeTest : public FensterFixture {
protected:
    void SetUp() override
    {
        FensterFixture::SetUp();
        // LinienEinstellungen is shared by all tests of the process, so login values left there by
        // one test could carry over into the next. They are emptied after the base setup, and a
        // test that needs a login writes its own platform.ini.
        rux::LinienEinstellungen.ZielAdresseBenutzer.clear();
        rux::LinienEinstellungen.ZielAdresseKennwort.clear();
    }

    // The installation's login in platform.ini.
    void anmeldungEinrichten(const QString& benutzer, const QString& kennwortEintrag)
    {
        // The two-argument arg() replaces %1 and %2 in one pass, so a percent sign inside the
        // first value is not taken for a placeholder. Nothing is hashed here: the caller passes
        // the password entry exactly as it is to stand in the file.
        tmp.write(QStringLiteral("platform.ini"),
                  QStringLiteral("[Adressvergabe]\r\nBenutzer=%1\r\nKennwort=%2\r\n").arg(benutzer, kennwortEintrag).toUtf8());
    }

    rux::frmLoginZielAdresseFenster& login() { return rux::frmLoginZielAdresse(); }

    // Goes the operator's way through both windows. click() works on a hidden button as long as it
    // is enabled, so this can be called again while the login is still open and the link window is
    // hidden behind it.
    void anmelden(const QString& benutzer, const QString& kennwort)
    {
        element<QPushButton>("cmdSetAdr")->click();
        ruxtest::Element<QLineEdit>(&login(), "txtUserName")->setText(benutzer);
        ruxtest::Element<QLineEdit>(&login(), "txtPassword")->setText(kennwort);
        ruxtest::Element<QPushButton>(&login(), "cmdOK")->click();
    }

    // Sends press and release straight to the widget, so no keyboard focus is needed. sendEvent()
    // returns after the event has been handled, and a key the line edit does not accept travels on
    // to its parent, which is how Escape and Enter can reach the login window.
    static void taste(QWidget* w, int key)
    {
        QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w, &los);
    }

    // The WNAN broadcasts the simulator received, as "name@address [bytes]".
    QStringList wnan(const unitsim::Simulator& s) const
    {
        // Filters by the part of the name both generations share: WNAN-Telegram and
        // PII_WNAN_ID_PII both match. The order of reception is kept, so first() is the earliest
        // broadcast since the log was last cleared.
        QStringList l;
        for (const QString& z : empfangen(s))
            if (z.contains(QStringLiteral("WNAN")))
                l << z;
        return l;
    }
};

TEST_F(AdressVergabeTest, AdressTastenZaehlenUndSpringenUm)
{
    simStarten(sim);
    laden();
    // Each row is the text in the box, the stepper (0 up, 1 down) and the text expected after it.
    // An empty box counts as 1, giving 2 upwards and 64 downwards, while "abc" counts as 0, giving
    // 1 and 64. 200 stepped down lands on 64, and the leading blank of " 7" is ignored. Both mouse
    // buttons must give the same results.
    schrittePruefen(element<QLineEdit>("txtAddress"), tasten("ComAdress"),
                    {
                        {"", 0, "2"},  {"", 1, "64"},  {"64", 0, "1"}, {"1", 1, "64"}, {"5", 0, "6"},    {"5", 1, "4"},
                        {"63", 0, "64"}, {"0", 0, "1"}, {"abc", 0, "1"}, {"abc", 1, "64"}, {"200", 1, "64"}, {" 7", 0, "8"},
                    },
                    {Qt::LeftButton, Qt::MiddleButton});
    // The steppers change the box only.
    EXPECT_EQ(frmMain().LinkAddress, 5);
    EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 5);
    EXPECT_EQ(element<QLabel>("lblVAddress")->text(), QStringLiteral("5"));
    EXPECT_TRUE(boxen.isEmpty());
}

TEST_F(AdressVergabeTest, UebernehmenPrueftDieAdresse)
{
    simStarten(sim);
    laden();
    // The entries cover text that is no number, a negative one, and 1e10, which is numeric but
    // does not fit a 32-bit integer. The list of message boxes is emptied in each round, so
    // exactly one box must come from each entry.
    for (const char* ungueltig : {"64", "0", "", "abc", "300", "-1", "63.7", "1e10"}) {
        boxen.clear();
        element<QLineEdit>("txtAddress")->setText(QString::fromLatin1(ungueltig));
        element<QPushButton>("cmdAddrOK")->click();
        ASSERT_EQ(boxen.size(), 1) << ungueltig;
        EXPECT_EQ(boxen[0].Text, AdressMeldung);
        EXPECT_EQ(boxen[0].Titel, QStringLiteral("Eingabefehler"));
        EXPECT_EQ(boxen[0].Knoepfe, rux::vbOKOnly);
        // Address, setting and display unchanged.
        EXPECT_EQ(frmMain().LinkAddress, 5) << ungueltig;
        EXPECT_EQ(frmMain().CfgData.UnitAddress, 5) << ungueltig;
        EXPECT_EQ(element<QLabel>("lblVAddress")->text(), QStringLiteral("5")) << ungueltig;
        EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 5) << ungueltig;
    }

    boxen.clear();
    element<QLineEdit>("txtAddress")->setText(QStringLiteral("7"));
    element<QPushButton>("cmdAddrOK")->click();
    EXPECT_TRUE(boxen.isEmpty());
    // A valid entry has to arrive everywhere at once: in the running link, its configuration data,
    // the display, the lane's setting and the stored file. If one of them stayed at 5, the link
    // and the next start would disagree about the unit.
    EXPECT_EQ(frmMain().LinkAddress, 7);
    EXPECT_EQ(frmMain().CfgData.UnitAddress, 7);
    EXPECT_EQ(element<QLabel>("lblVAddress")->text(), QStringLiteral("7"));
    EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 7);
    EXPECT_EQ(gespeichert(QStringLiteral("Zieladresse")), QStringLiteral("7"));
    // From the next telegram on the link addresses unit 7.
    sim.clearLog();
    // The log was cleared just before, so earlier telegrams to unit 5 do not count. The blank
    // after the 7 ends the address in "name@address [bytes]"; without it an address such as 70
    // would match too.
    ASSERT_TRUE(bis([&] { return anzahl(empfangen(sim), QStringLiteral("@7 ")) >= 1; }));
}

TEST_F(AdressVergabeTest, EineAngeforderteAdresseAusserhalbWirdGemeldetUndVerworfen)
{
    simStarten(sim);
    laden();
    // Waits for the first poll, so that the request below meets a link that is already running.
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) >= 1; }));
    frmMain().Adresse = 70;
    // Adresse is a request slot: a value other than 0 asks for a change, and the link sets it back
    // to 0 once it has dealt with it, whether it took the address or refused it. The wait for 0 is
    // therefore the sign that the results can be checked.
    ASSERT_TRUE(bis([&] { return frmMain().Adresse == 0; }));
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_EQ(boxen[0].Text, AdressMeldung);
    EXPECT_EQ(frmMain().LinkAddress, 5);
    // A request in range is taken over and shown in the window.
    frmMain().Adresse = 9;
    ASSERT_TRUE(bis([&] { return frmMain().Adresse == 0; }));
    EXPECT_EQ(frmMain().LinkAddress, 9);
    EXPECT_EQ(element<QLineEdit>("txtAddress")->text(), QStringLiteral("9"));
    EXPECT_EQ(element<QLabel>("lblVAddress")->text(), QStringLiteral("9"));
    // Still the one box from the refused 70: taking over 9 raises no message.
    EXPECT_EQ(boxen.size(), 1);
}

TEST_F(AdressVergabeTest, DieAnmeldungPrueftBenutzerUndKennwort)
{
    const QString hash = rux::platform::HashSecret(QStringLiteral("geheim"));
    // Three outcomes are told apart. Angenommen needs an exact match of both entries, including
    // case and trailing blanks. Abgelehnt means a login is set up but the entries do not fit it.
    // NichtEingerichtet covers a missing file, a missing half of the login and a password stored
    // in plain text, which is refused even when the same text is typed in.
    const struct {
        const char* name;
        bool eingerichtet;  // false: no platform.ini
        QString benutzerEintrag, kennwortEintrag;
        QString benutzer, kennwort;
        rux::AnmeldeErgebnis ergebnis;
    } faelle[] = {
        {"richtig", true, "admin", hash, "admin", "geheim", rux::AnmeldeErgebnis::Angenommen},
        {"Benutzer in Grossbuchstaben", true, "admin", hash, "ADMIN", "geheim", rux::AnmeldeErgebnis::Abgelehnt},
        {"Kennwort falsch", true, "admin", hash, "admin", "geheiM", rux::AnmeldeErgebnis::Abgelehnt},
        {"Kennwort mit Leerzeichen", true, "admin", hash, "admin", "geheim ", rux::AnmeldeErgebnis::Abgelehnt},
        {"beides leer", true, "admin", hash, "", "", rux::AnmeldeErgebnis::Abgelehnt},
        {"Benutzer falsch", true, "admin", hash, "admim", "geheim", rux::AnmeldeErgebnis::Abgelehnt},
        {"Hash als Kennwort", true, "admin", hash, "admin", hash, rux::AnmeldeErgebnis::Abgelehnt},
        {"keine platform.ini", false, "", "", "", "", rux::AnmeldeErgebnis::NichtEingerichtet},
        {"nur Benutzer", true, "admin", "", "admin", "", rux::AnmeldeErgebnis::NichtEingerichtet},
        {"nur Kennwort", true, "", hash, "", "geheim", rux::AnmeldeErgebnis::NichtEingerichtet},
        {"Kennwort im Klartext", true, "admin", "geheim", "admin", "geheim", rux::AnmeldeErgebnis::NichtEingerichtet},
    };
    for (const auto& fall : faelle) {
        // Each case starts without the file, so the case without platform.ini does not find the
        // one before it. The expected results also require that the check follows the file as it
        // is now and not values kept from an earlier call.
        QFile::remove(tmp.file(QStringLiteral("platform.ini")));
        if (fall.eingerichtet)
            anmeldungEinrichten(fall.benutzerEintrag, fall.kennwortEintrag);
        EXPECT_EQ(rux::ZielAdresseAnmeldungPruefen(fall.benutzer, fall.kennwort), fall.ergebnis) << fall.name;
    }
    // Neither the stored values nor the entries reach the log.
    for (const QString& z : rux::Diagnose().Zeilen) {
        EXPECT_FALSE(z.contains(QStringLiteral("admin"))) << z.toStdString();
        EXPECT_FALSE(z.contains(QStringLiteral("geheim"))) << z.toStdString();
        EXPECT_FALSE(z.contains(QStringLiteral("$rux1$"))) << z.toStdString();
    }
}

TEST_F(AdressVergabeTest, RichtigeAnmeldungGibtDerEinheitDieNeueAdresse)
{
    // Runs the whole sequence once per protocol generation. The first pass leaves 9 in
    // Zieladresse, so protocol and address are set again before the simulator and the link start.
    for (int generation : {0, 1}) {
        SCOPED_TRACE(generation);
        rux::LinienEinstellungen.Protokoll = static_cast<uint8_t>(generation);
        rux::LinienEinstellungen.Zieladresse = 5;
        anmeldungEinrichten(QStringLiteral("admin"), rux::platform::HashSecret(QStringLiteral("geheim")));
        simStarten(sim, 1, generation);
        sim.clearLog();
        laden();
        frmMain().Show();
        const QString poll = generation == 1 ? QStringLiteral("NOP_ID_PII") : QStringLiteral("NOP-Telegram");
        ASSERT_TRUE(bis([&] { return sim.receivedCount(poll) >= 1; }));
        // Kept to recognise the restart. After the login is accepted this pointer is compared but
        // no longer dereferenced, as the old window may be gone by then.
        rux::frmMainFenster* alt = fenster();

        // The operator sets the new address and opens the login; the link window hides
        // itself as the login becomes active.
        element<QLineEdit>("txtAddress")->setText(QStringLiteral("9"));
        element<QPushButton>("cmdSetAdr")->click();
        EXPECT_TRUE(login().isVisible());
        EXPECT_EQ(login().windowTitle(), QStringLiteral("Sicherheitsabfrage"));
        EXPECT_TRUE(bis([&] { return !alt->isVisible(); }));
        ruxtest::Element<QLineEdit>(&login(), "txtUserName")->setText(QStringLiteral("admin"));
        ruxtest::Element<QLineEdit>(&login(), "txtPassword")->setText(QStringLiteral("geheim"));
        ruxtest::Element<QPushButton>(&login(), "cmdOK")->click();
        EXPECT_TRUE(boxen.isEmpty());
        EXPECT_FALSE(login().isVisible());

        // The address is the lane's, stored, and the link was restarted (a new window,
        // hidden) to broadcast it.
        EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 9);
        EXPECT_EQ(gespeichert(QStringLiteral("Zieladresse")), QStringLiteral("9"));
        ASSERT_NE(fenster(), nullptr);
        EXPECT_NE(fenster(), alt);
        EXPECT_FALSE(fenster()->isVisible());
        EXPECT_TRUE(frmMain().Geladen());
        schnell();
        ASSERT_TRUE(bis([&] { return !wnan(sim).isEmpty(); })) << empfangen(sim).join(QLatin1Char(' ')).toStdString();
        // Address 0 is the broadcast, followed by the command byte, the new address 9 and a check
        // byte, which is the XOR of all bytes before it: 55 ^ 00 ^ 21 ^ 09 = 7D, and 55 ^ 00 ^ B4
        // ^ 09 = E8 for the second generation.
        const QString erwartet = generation == 1 ? QStringLiteral("PII_WNAN_ID_PII@0 [55 00 B4 09 E8 AA]")
                                                 : QStringLiteral("WNAN-Telegram@0 [55 00 21 09 7D AA]");
        EXPECT_EQ(wnan(sim).first(), erwartet);
        // The request is cleared once the broadcast is out; if it stayed set, the address could be
        // sent again.
        EXPECT_EQ(rux::WNANAnforderung, 0);
        // The unit took the address and answers the lane's polls at it.
        EXPECT_TRUE(bis([&] { return sim.unitAddress() == 9; }));
        const int n = sim.receivedCount(poll);
        // Asks for at least two further polls, so one that was already on its way does not
        // suffice, and for link status 2. The broadcast count below is thereby taken after normal
        // polling has resumed, and it must still be one.
        ASSERT_TRUE(bis([&] { return sim.receivedCount(poll) > n + 1 && frmMain().LinkStatus == 2; }));
        EXPECT_EQ(frmMain().LinkAddress, 9);
        EXPECT_EQ(wnan(sim).size(), 1);

        frmMain().Unload();
        // The login window outlives the link window and keeps its user name, so the name is
        // cleared by hand for the next pass.
        ruxtest::Element<QLineEdit>(&login(), "txtUserName")->clear();
        sim.stop();
        // Objects released with deleteLater() are otherwise destroyed only when control returns to
        // the event loop. This removes the old windows before the next generation creates its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AdressVergabeTest, RichtigeAnmeldungMitUngueltigerAdresseSendetNichts)
{
    anmeldungEinrichten(QStringLiteral("admin"), rux::platform::HashSecret(QStringLiteral("geheim")));
    simStarten(sim);
    laden();
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) >= 1; }));
    rux::frmMainFenster* alt = fenster();

    // The login itself is right, so the single message has to come from the address check that
    // follows it.
    element<QLineEdit>("txtAddress")->setText(QStringLiteral("70"));
    anmelden(QStringLiteral("admin"), QStringLiteral("geheim"));
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_EQ(boxen[0].Text, AdressMeldung);
    EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 5);
    EXPECT_EQ(rux::WNANAnforderung, 0);
    // No restart: the link runs on, and the operator has the window back to correct it.
    EXPECT_EQ(fenster(), alt);
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_FALSE(login().isVisible());
    const int n = sim.receivedCount(QStringLiteral("NOP-Telegram"));
    // Four more polls prove that the link is running, and they give an unwanted broadcast time to
    // arrive before its absence is checked.
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) > n + 3; }));
    EXPECT_TRUE(wnan(sim).isEmpty());
    EXPECT_EQ(sim.unitAddress(), 5);
}

TEST_F(AdressVergabeTest, FalscheAnmeldungWirdAbgewiesen)
{
    anmeldungEinrichten(QStringLiteral("admin"), rux::platform::HashSecret(QStringLiteral("geheim")));
    simStarten(sim);
    laden();
    element<QLineEdit>("txtAddress")->setText(QStringLiteral("9"));
    // The password is wrong in every round; with "admin" it is the only thing wrong. The login
    // stays open between rounds, and the same message is expected whichever entry is at fault.
    for (const char* benutzer : {"ADMIN", "admin", ""}) {
        boxen.clear();
        anmelden(QString::fromLatin1(benutzer), QStringLiteral("falsch"));
        ASSERT_EQ(boxen.size(), 1) << benutzer;
        EXPECT_EQ(boxen[0].Text, FalscheAnmeldung);
        EXPECT_EQ(boxen[0].Titel, QStringLiteral("Anmeldung"));
        EXPECT_EQ(boxen[0].Knoepfe, rux::vbOKOnly);
        // The login stays, with the password selected for the next try.
        EXPECT_TRUE(login().isVisible());
        EXPECT_EQ(ruxtest::Element<QLineEdit>(&login(), "txtPassword")->selectedText(), QStringLiteral("falsch"));
        EXPECT_EQ(ruxtest::Element<QLineEdit>(&login(), "txtPassword")->text(), QStringLiteral("falsch"));
    }
    EXPECT_EQ(rux::WNANAnforderung, 0);
    EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 5);
    EXPECT_EQ(frmMain().LinkAddress, 5);
    // Lets the link run on for a while, since an empty broadcast list right after the click would
    // prove little.
    laufen(100);
    EXPECT_TRUE(wnan(sim).isEmpty());

    // Without a login set up nothing is accepted, not even empty entries.
    QFile::remove(tmp.file(QStringLiteral("platform.ini")));
    // The file is removed while the login is still open, and the next OK must already go by that.
    // Two empty entries must not pass as equal to a login that does not exist.
    boxen.clear();
    ruxtest::Element<QLineEdit>(&login(), "txtUserName")->clear();
    ruxtest::Element<QLineEdit>(&login(), "txtPassword")->clear();
    ruxtest::Element<QPushButton>(&login(), "cmdOK")->click();
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_EQ(boxen[0].Text, FalscheAnmeldung);
    EXPECT_EQ(rux::WNANAnforderung, 0);
}

TEST_F(AdressVergabeTest, AbbrechenAendertNichtsUndBehaeltDenBenutzer)
{
    anmeldungEinrichten(QStringLiteral("admin"), rux::platform::HashSecret(QStringLiteral("geheim")));
    simStarten(sim);
    laden();
    rux::frmMainFenster* alt = fenster();
    // This 9 stays in the box through both cancels below, and it is the address the final Enter
    // takes over.
    element<QLineEdit>("txtAddress")->setText(QStringLiteral("9"));
    element<QPushButton>("cmdSetAdr")->click();
    ruxtest::Element<QLineEdit>(&login(), "txtUserName")->setText(QStringLiteral("admin"));
    ruxtest::Element<QLineEdit>(&login(), "txtPassword")->setText(QStringLiteral("geheim"));
    ruxtest::Element<QPushButton>(&login(), "cmdCancel")->click();
    EXPECT_FALSE(login().isVisible());
    EXPECT_TRUE(rux::Fenster::IsLoaded(QStringLiteral("frmLoginZielAdresse")));  // hidden, not unloaded
    EXPECT_EQ(rux::WNANAnforderung, 0);
    EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 5);
    EXPECT_EQ(fenster(), alt);
    EXPECT_TRUE(boxen.isEmpty());

    // Reopened: the user name is still there; the password is not, so that nobody else
    // can log in with it.
    element<QPushButton>("cmdSetAdr")->click();
    EXPECT_TRUE(login().isVisible());
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&login(), "txtUserName")->text(), QStringLiteral("admin"));
    EXPECT_TRUE(ruxtest::Element<QLineEdit>(&login(), "txtPassword")->text().isEmpty());

    // Escape cancels, Enter is OK.
    ruxtest::Element<QLineEdit>(&login(), "txtPassword")->setText(QStringLiteral("geheim"));
    taste(ruxtest::Element<QLineEdit>(&login(), "txtPassword"), Qt::Key_Escape);
    EXPECT_FALSE(login().isVisible());
    EXPECT_EQ(rux::WNANAnforderung, 0);
    element<QPushButton>("cmdSetAdr")->click();
    // Only the password is typed again, because every hiding of the login empties it while the
    // user name from the first opening remains.
    ruxtest::Element<QLineEdit>(&login(), "txtPassword")->setText(QStringLiteral("geheim"));
    taste(ruxtest::Element<QLineEdit>(&login(), "txtPassword"), Qt::Key_Return);
    EXPECT_FALSE(login().isVisible());
    EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 9);
    EXPECT_NE(fenster(), alt);  // restarted
    EXPECT_TRUE(ruxtest::Element<QLineEdit>(&login(), "txtPassword")->text().isEmpty());
}

TEST_F(AdressVergabeTest, DasKennwortfeldZeigtSterne)
{
    // Needs neither simulator nor link. The mask affects displayText() while text() keeps the real
    // entry, and as Qt takes its default mask character from the style, comparing with "***"
    // checks the character as well as the length.
    ruxtest::Element<QLineEdit>(&login(), "txtPassword")->setText(QStringLiteral("abc"));
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&login(), "txtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&login(), "txtPassword")->displayText(), QStringLiteral("***"));
    EXPECT_EQ(ruxtest::Element<QPushButton>(&login(), "cmdOK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(ruxtest::Element<QPushButton>(&login(), "cmdCancel")->text(), QStringLiteral("Abbrechen"));
}

} // namespace
