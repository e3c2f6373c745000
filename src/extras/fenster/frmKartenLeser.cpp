/*
 * Drives a chip-card reader through text commands and turns card insertions and removals into
 * messages for queue 2. KLAbfrage is the centre: it asks for the card status and calls einstecken
 * or entnehmen, with mKartenStatus going 0, 1, 2 and back to 0 through Timer2. On insertion the
 * card text passes through the data box, is decoded there, written to the card INI file and loaded
 * into the member fields, from which both messages are built. The reader port has to be listed
 * before the reader is activated, which the constructor does. Reader commands go through befehl,
 * which returns the result code.
 */
#include "extras/fenster/frmKartenLeser.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "extras/KartenDaten.h"
#include "extras/fenster/frmWerbung.h"
#include "network/Buchungen.h"
#include "network/DutyList.h"
#include "config/Netzwerk.h"
#include "platform/CodePage.h"
#include "platform/Datenbank.h"
#include "platform/FileIo.h"
#include "platform/KartenLeser.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"
#include "shots/Zuruecksetzen.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>
#include <exception>

namespace rux {

namespace {

QString kartenIni()
{
    return platform::InProgramFolder(QString::fromLatin1(KartenIniName));
}

// The card file replaced in one step, every write checked and synced: a full disk keeps
// the last card data whole. A failure is logged with its error.
bool kartenIniErsetzen(const QByteArray& daten)
{
    const QString datei = kartenIni();
    // errno is cleared first so that the log cannot show a code left over from an earlier call.
    errno = 0;
    if (platform::ReplaceFile(datei, daten, true))
        return true;
    // The code is saved at once, because building the log text below could change errno.
    const int fehler = errno;
    Diagnose().Eintragen(0, QStringLiteral("Kartendaten nicht gespeichert: %1 (%2)")
                                .arg(datei, platform::ErrorText(fehler)));
    return false;
}

// The cast to unsigned gives a negative code its 32-bit form: -1 becomes FFFFFFFF instead of -1.
QString hex(int32_t code)
{
    return QString::number(static_cast<uint32_t>(code), 16).toUpper();
}

// A field of a message to the card station: its separator and line ends cannot break it.
QString feld(const QString& text)
{
    // Without this a name such as "A;B" would add a field and shift the ones after it; it is sent
    // as "A,B".
    QString t = text;
    t.replace(QLatin1Char(';'), QLatin1Char(','));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// Rounds to at most two decimals, with ties going to the even digit: 0.125 gives 12.5, then 12,
// then 0.12, while 0.375 gives 37.5, then 38, then 0.38.
QString zweiStellen(double v)
{
    return vb::CStr(vb::RoundHalfEven(v * 100.0) / 100.0);
}

// Date and time joined by a semicolon, so the result fills two fields in a removal message. The
// clock is read once; two reads around midnight could pair the old date with the new time.
QString jetztText()
{
    const QDateTime t = Jetzt();
    return vb::DatumText(t.date()) + QLatin1Char(';') + UhrzeitText(t.time());
}

// The write PIN: platform.ini [Kartenleser] PinDatei names a file readable only by the
// lane's user; no file named means no verification. The PIN never goes to the log.
QString pinLesen()
{
    const QString datei = platform::PlatformSetting(QStringLiteral("Kartenleser"), QStringLiteral("PinDatei")).trimmed();
    // Empty text is returned both when no file is named and when the file cannot be read; for
    // beschreiben it means that no Card,MemVerifyPin is sent.
    if (datei.isEmpty())
        return {};
    QString pin, grund;
    if (!platform::DbPasswortLesen(datei, &pin, &grund)) {
        Diagnose().Eintragen(6, QStringLiteral("Kartenleser: keine PIN: ") + grund);
        return {};
    }
    return pin;
}

} // namespace

// Loading the window already talks to the reader: the constructor builds the controls, fetches the
// PIN, lists the readers and activates the port found. The controls must exist before those calls,
// since their results are written into Label1 and Text1.
frmKartenLeserFenster::frmKartenLeserFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Tolvan Kartenleser - TUW 2002"));

    FensterBauer b(this);
    b.Groesse(8430, 6270);
    Command3 = b.Knopf(QStringLiteral("Command32"), 120, 120, 2415, 495, QStringLiteral("Kartenleser aktivieren"));
    Command4 = b.Knopf(QStringLiteral("Command41"), 120, 720, 2415, 495, QStringLiteral("Liste der Kartenleser"));
    Command8a = b.Knopf(QStringLiteral("Command8a0"), 120, 1320, 2415, 495, QStringLiteral("Karte auslesen"));
    Command8b = b.Knopf(QStringLiteral("Command8b2"), 120, 1920, 2415, 495, QStringLiteral("Kartebeschreiben"));
    Konvertieren1 = b.Knopf(QStringLiteral("Konvertieren1"), 120, 2520, 2415, 495, QStringLiteral("Daten konvertieren"));
    Konvertieren0 = b.Knopf(QStringLiteral("Konvertieren0"), 120, 3120, 2415, 495, QStringLiteral("Daten rekonvertieren"));
    Text1 = b.Feld(QStringLiteral("Text1"), 2640, 120, 615, 495, QStringLiteral("2"));
    Text1->setAlignment(Qt::AlignCenter);

    Command1 = b.Knopf(QStringLiteral("Command10"), 120, 3720, 1155, 375, QStringLiteral("System,Info"));
    Command2 = b.Knopf(QStringLiteral("Command21"), 1380, 3720, 1155, 375, QStringLiteral("System,Info,VersionText"));
    Command4a = b.Knopf(QStringLiteral("Command4a0"), 120, 4200, 1155, 375, QStringLiteral("Device,Info"));
    Command4b = b.Knopf(QStringLiteral("Command4b0"), 1380, 4200, 1155, 375, QStringLiteral("Device,Select"));
    Command5 = b.Knopf(QStringLiteral("Command50"), 120, 4680, 1155, 375, QStringLiteral("Card,Info"));
    Command6 = b.Knopf(QStringLiteral("Command61"), 1380, 4680, 1155, 375, QStringLiteral("Card,Info,Status"));
    Text3 = b.Feld(QStringLiteral("Text3"), 2640, 4200, 615, 375, QStringLiteral("0"));
    b.Beschriftung(QStringLiteral("Label20"), 2640, 4680, 615, 255, QStringLiteral("PIN"))->hide();
    Text2 = b.Feld(QStringLiteral("Text2"), 2640, 4920, 615, 375);
    Text2->setEchoMode(QLineEdit::Password);
    // The service controls are hidden but stay connected and readable: Text3 supplies the device
    // number for Device,Select and Text2 the PIN for beschreiben.
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command4a, Command4b, Command5, Command6, Text3, Text2})
        w->hide();

    b.Beschriftung(QStringLiteral("Label21"), 3360, 120, 1215, 255, QStringLiteral("Daten :"));
    Text4 = b.Element<QPlainTextEdit>(QStringLiteral("Text4"), 3360, 375, 4935, 2655);
    Text4->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QGroupBox* f1 = b.Rahmen(QStringLiteral("Frame1"), 3360, 3120, 4935, 1095, QStringLiteral("Daten-Ausgabe"));
    Label1 = b.In(f1).Beschriftung(QStringLiteral("Label1"), 120, 240, 4695, 735, QStringLiteral("Data"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QGroupBox* f2 = b.Rahmen(QStringLiteral("Frame2"), 3360, 4320, 4935, 615, QStringLiteral("Status"));
    LabelSt = b.In(f2).Beschriftung(QStringLiteral("LabelSt"), 120, 240, 4695, 255, QStringLiteral("-"));
    QGroupBox* f3 = b.Rahmen(QStringLiteral("fraNachrichten"), 3360, 5040, 4935, 1095, QStringLiteral("Nachrichteninhalt"));
    lblNachrichten = b.In(f3).Beschriftung(QStringLiteral("lblNachrichten"), 120, 240, 4695, 735, QStringLiteral("-"));
    lblNachrichten->setWordWrap(true);

    // The window is the context object of each connection, so Qt drops the connection when the
    // window is destroyed and no lambda runs with a dangling pointer.
    auto klick = [this](QPushButton* k, auto aktion) { QObject::connect(k, &QPushButton::clicked, this, aktion); };
    klick(Command3, [this] { KartenLeserAktivieren(0); });
    klick(Command4, [this] { KartenLeserListe(0); });
    klick(Command8a, [this] { KarteAuslesen(); });
    klick(Command8b, [this] { KarteBeschreiben(); });
    klick(Konvertieren1, [this] { DatenKonvertieren(1); });
    klick(Konvertieren0, [this] { DatenKonvertieren(0); });
    klick(Command1, [this] { dienstBefehl(QStringLiteral("System,Info")); });
    klick(Command2, [this] { dienstBefehl(QStringLiteral("System,Info,VersionText")); });
    klick(Command4a, [this] { dienstBefehl(QStringLiteral("Device,Info")); });
    klick(Command4b, [this] { dienstBefehl(QStringLiteral("Device,Select,") + Text3->text(), QStringLiteral("OK")); });
    klick(Command5, [this] { dienstBefehl(QStringLiteral("Card,Info")); });
    klick(Command6, [this] { dienstBefehl(QStringLiteral("Card,Info,Status")); });

    // The timers are members and also children of the window. That causes no double deletion,
    // because members are destroyed before the QObject base deletes its children, and a destroyed
    // child removes itself from its parent.
    Timer1.setParent(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(1000);
    Timer2.setParent(this);
    Timer2.setObjectName(QStringLiteral("Timer2"));
    // Length of the pause after a removal, one second; the timer is started in entnehmen, not
    // here.
    Timer2.setInterval(1000);
    QObject::connect(&Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });

    Text2->setText(pinLesen());

    // Load: the reader from the driver's list, then the request to insert a card.
    KartenDatenVorbelegen();
    KartenLeserListe(2);
    // Mode 1 takes the port from mKartenLeserPort, which the list call above fills with mode 2.
    // Swapping the two would send the search command without a port number.
    KartenLeserAktivieren(1);
    frmWerbung().ZeigeWerbung();
    frmWerbung().NeuesBild(platform::FindNoCase(platform::ProgramFolder(), QStringLiteral("chipkartebild.bmp")));
}

// Commands are sent as ANSI text. Puffer is the reply size asked for, 0 where no reply is wanted;
// Eingabe carries the bytes to be written. Antwort is filled whatever the result code, so callers
// check the code before they use the text.
int32_t frmKartenLeserFenster::befehl(const QString& Befehl, int Puffer, QString* Antwort, const QByteArray& Eingabe)
{
    QByteArray ausgabe;
    const int32_t r = platform::SCardComand(0, platform::ToAnsi(Befehl), 0, Eingabe, static_cast<int32_t>(Eingabe.size()),
                                            ausgabe, Puffer);
    if (Antwort)
        *Antwort = platform::KartenAntwortText(ausgabe);
    return r;
}

void frmKartenLeserFenster::dienstBefehl(const QString& Befehl, const QString& Erfolg)
{
    QString antwort;
    const int32_t r = befehl(Befehl, 200, &antwort);
    // The test is for a null Erfolg, not an empty one: the default argument shows the reader's
    // reply, while any text passed in, such as "OK" for Device,Select, replaces it.
    if (r != 0)
        KartenFehlerAnzeigen(r);
    else
        Label1->setText(Erfolg.isNull() ? antwort : Erfolg);
}

void frmKartenLeserFenster::KartenFehlerAnzeigen(int32_t Fehler)
{
    QString text;
    // The reader translates its own code into text. The result of this command is deliberately not
    // evaluated: if it fails too, the hexadecimal code is still shown, and no error display calls
    // itself.
    befehl(QStringLiteral("System,ConvertErrCode,") + hex(Fehler), 200, &text);
    Label1->setText(QStringLiteral("ERROR: ") + hex(Fehler) + QLatin1Char(' ') + text);
}

void frmKartenLeserFenster::KartenLeserListe(int Modus)
{
    QString antwort;
    const int32_t r = befehl(QStringLiteral("Device,List"), 200, &antwort);
    if (r != 0) {
        KartenFehlerAnzeigen(r);
        return;
    }
    Label1->setText(antwort);
    if (Modus != 1 && Modus != 2)
        return;
    // Two characters after "COM" are taken and Val reads the number at their start: "COM12" gives
    // "12" and port 12, "COM3" gives port 3. Without "COM" in the reply, the third and fourth
    // characters are used. Text without a leading number gives port 0.
    const qsizetype com = antwort.toUpper().indexOf(QStringLiteral("COM"));
    const QString zwei = com >= 0 ? antwort.mid(com + 3, 2) : antwort.mid(2, 2);
    const QString port = QString::number(static_cast<int64_t>(vb::Val(zwei)));
    Text1->setText(port);
    // Mode 1 stops at the text box; mode 2 also keeps the port for later activations with a mode
    // other than 0.
    if (Modus == 2)
        mKartenLeserPort = port;
}

void frmKartenLeserFenster::KartenLeserAktivieren(int Modus)
{
    Label1->setText(QStringLiteral("BUSY..."));
    const QString port = Modus == 0 ? Text1->text() : mKartenLeserPort;
    const int32_t r = befehl(QStringLiteral("Device,SearchComPort,") + port, 0);
    if (r != 0)
        KartenFehlerAnzeigen(r);
    else
        Label1->setText(QStringLiteral("OK"));
}

void frmKartenLeserFenster::KarteAuslesen()
{
    QString antwort;
    // Reading starts at address 32, whereas beschreiben writes from address 0 with KartenKennung
    // in front. The text comes back whole and without the tag as long as the tag takes 32 bytes; a
    // change to its length has to be matched here.
    const int32_t r = befehl(QStringLiteral("Card,MemRead,32,4096"), 4096, &antwort);
    if (r != 0) {
        KartenFehlerAnzeigen(r);
        return;
    }
    Label1->setText(antwort);
    datenSetzen(antwort);
}

// Shared by writing and erasing, which differ in the text and the success message. With a PIN
// present it is verified first, and a refused PIN ends the call before anything is written to the
// card.
void frmKartenLeserFenster::beschreiben(const QString& Text, const QString& Erfolg)
{
    const QString pin = Text2->text();
    if (!pin.isEmpty()) {
        const int32_t r = befehl(QStringLiteral("Card,MemVerifyPin,") + pin, 0);
        if (r != 0) {
            KartenFehlerAnzeigen(r);
            return;
        }
    }
    // The tag, the text and its terminating zero byte, from address 0.
    QByteArray daten = platform::ToAnsi(KartenKennung + Text);
    daten.append('\0');
    // The size is taken after the conversion to ANSI and after the zero byte is appended, so it
    // counts bytes and includes the terminator: 100 bytes of tag and text are announced as 101.
    const int32_t r = befehl(QStringLiteral("Card,MemWrite,0,%1").arg(daten.size()), 0, nullptr, daten);
    if (r != 0)
        KartenFehlerAnzeigen(r);
    else
        Label1->setText(Erfolg);
}

void frmKartenLeserFenster::KarteBeschreiben()
{
    beschreiben(datenText(), QStringLiteral("Schreiben - OK"));
}

void frmKartenLeserFenster::KarteLoeschen()
{
    // Erasing is an ordinary write of a fixed text, so it goes through the same PIN check and gets
    // the same tag in front.
    beschreiben(KartenLoeschText, QStringLiteral("Loeschen - OK"));
}

void frmKartenLeserFenster::DatenKonvertieren(int Richtung)
{
    // The text is fetched before the box is cleared, because the box is both source and target of
    // the conversion. Empty text leaves the box empty and skips the conversion.
    const QString text = datenText();
    Text4->clear();
    if (text.isEmpty())
        return;
    datenSetzen(Richtung == 0 ? KartenTextDekodieren(text) : KartenTextKodieren(text));
}

// The box shows a line end CR LF as one line break and gives it back as LF alone.
QString frmKartenLeserFenster::datenText() const
{
    QString text = Text4->toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

void frmKartenLeserFenster::datenSetzen(const QString& Text)
{
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text4->setPlainText(text);
}

void frmKartenLeserFenster::KartenIniSchreiben()
{
    // The added line end closes the last line of the card text. The whole file is replaced, so
    // keys from an earlier card do not remain beside the new ones.
    kartenIniErsetzen(platform::ToAnsi(datenText() + QStringLiteral("\r\n")));
}

void frmKartenLeserFenster::INI_Laden()
{
    const QString datei = kartenIni();
    // An empty file is created when none exists, since INI_Speichern writes to an existing file
    // and does nothing otherwise. Loading from the empty file yields the default values.
    if (!QFile::exists(datei))
        kartenIniErsetzen({});
    const platform::ProfileFile ini(datei);
    const QString zeit = QStringLiteral("Zeit");
    auto ganz = [&](const QString& abschnitt, const QString& schluessel) {
        // The value is read with 64 bits and limited before the cast: 3000000000 becomes
        // 2147483647 instead of wrapping to a negative number.
        return static_cast<int32_t>(std::clamp<int64_t>(ini.getInt(abschnitt, schluessel, 0), INT32_MIN, INT32_MAX));
    };
    mFunktion = ganz(QStringLiteral("Allgemein"), QStringLiteral("Funktion"));
    mKartenNr = ganz(zeit, QStringLiteral("KartenNr"));
    mBenutzerNr = ganz(zeit, QStringLiteral("BenutzerNr"));
    mBenutzer = ini.getString(zeit, QStringLiteral("Benutzer"), QStringLiteral("Muster"));
    mAnfangsZeitDatum = ini.getString(zeit, QStringLiteral("AnfangsZeitDatum"), QStringLiteral("0"));
    mEndZeitDatum = ini.getString(zeit, QStringLiteral("EndZeitDatum"), QStringLiteral("0"));
    mAnfangszeit = ini.getString(zeit, QStringLiteral("Anfangszeit"), QStringLiteral("0"));
    mEndzeit = ini.getString(zeit, QStringLiteral("Endzeit"), QStringLiteral("0"));
    mDauer = ini.getString(zeit, QStringLiteral("Dauer"), QStringLiteral("0"));
    // Queued events are handled here, so other code can run in the middle of einstecken;
    // abfrageLaeuft_ keeps a second poll out during that time.
    platform::LetQueueRun();
}

void frmKartenLeserFenster::INI_Speichern()
{
    const QString datei = kartenIni();
    if (QFile::exists(datei)) {
        platform::ProfileFile ini(datei);
        const QString zeit = QStringLiteral("Zeit");
        ini.set(QStringLiteral("Allgemein"), QStringLiteral("Funktion"), QString::number(mFunktion));
        ini.set(zeit, QStringLiteral("KartenNr"), QString::number(mKartenNr));
        ini.set(zeit, QStringLiteral("BenutzerNr"), QString::number(mBenutzerNr));
        ini.set(zeit, QStringLiteral("Benutzer"), mBenutzer);
        ini.set(zeit, QStringLiteral("AnfangsZeitDatum"), mAnfangsZeitDatum);
        ini.set(zeit, QStringLiteral("EndZeitDatum"), mEndZeitDatum);
        ini.set(zeit, QStringLiteral("Anfangszeit"), mAnfangszeit);
        ini.set(zeit, QStringLiteral("Endzeit"), mEndzeit);
        ini.set(zeit, QStringLiteral("Dauer"), mDauer);
        // A failure is logged by the save, with its error.
        ini.save();
    }
    platform::LetQueueRun();
}

void frmKartenLeserFenster::KartenDatenVorbelegen()
{
    mFunktion = 0;
    mKartenNr = 0;
    mBenutzerNr = 0;
    mBenutzer = QStringLiteral("Muster");
    mAnfangszeit = QStringLiteral("0");
    mEndzeit = QStringLiteral("0");
    mDauer = QStringLiteral("0");
    // Status 0 makes the next poll treat a card already in the reader as newly inserted.
    mKartenStatus = 0;
}

void frmKartenLeserFenster::kartenKnoepfe(bool an)
{
    // These four work on the card or its text and are enabled while the poll finds an active card.
    // The activate and list buttons stay usable, as they are needed without one.
    for (QPushButton* k : {Command8a, Command8b, Konvertieren1, Konvertieren0})
        k->setEnabled(an);
}

QString frmKartenLeserFenster::kartenFelder() const
{
    // Number, user number and name open both the insertion and the removal message. Just the name
    // goes through feld, because the two numbers cannot contain a separator.
    return QString::number(mKartenNr) + QLatin1Char(';') + QString::number(mBenutzerNr) + QLatin1Char(';')
           + feld(mBenutzer);
}

void frmKartenLeserFenster::KLAbfrage()
{
    // An insertion or a removal lets the message queue run; a poll that starts meanwhile
    // would find the card state not yet changed and handle the same card twice.
    if (abfrageLaeuft_)
        return;
    abfrageLaeuft_ = true;
    try {
        QString status;
        // A failed status command clears the text and so counts as no card: if an insertion was
        // reported before, it leads to the removal. In status 2 neither branch acts, so a card put
        // back during the pause is handled by a poll after Timer2 has set 0 again.
        const int32_t r = befehl(QStringLiteral("Card,Info,Status"), 4096, &status);
        if (r == 0)
            LabelSt->setText(QLatin1Char('>') + status + QLatin1Char('<'));
        else
            status.clear();
        if (status != QLatin1String("active")) {
            kartenKnoepfe(false);
            KarteAktiv = 0;
            if (mKartenStatus == 1)
                entnehmen();
        } else {
            kartenKnoepfe(true);
            KarteAktiv = 1;
            if (mKartenStatus == 0)
                einstecken();
        }
    } catch (const std::exception&) {
        // An unexpected error ends the poll; the next one repeats the unfinished step.
    }
    abfrageLaeuft_ = false;
}

// The four steps from reading to INI_Laden depend on their order: the card text lands in the data
// box, is decoded in place, goes from the box to the file, and from there into the member fields.
// The message needs mFunktion and the card fields, so it can be built no earlier.
void frmKartenLeserFenster::einstecken()
{
    hide();
    frmWerbung().NachrichtAnzeigen(QStringLiteral("Karte wird geprüft..."), 1);
    KarteAuslesen();
    DatenKonvertieren(0);
    KartenIniSchreiben();
    INI_Laden();
    KartenLeserVerbunden = -1;
    // The leading digit tells the kind of card: function 5, card 7, user 3 and name Muster give "2
    // 7;3;Muster", while function 10 or above gives "4 7;3;Muster". The matching removal messages
    // start with 1 and 5.
    const QString meldung = (mFunktion < 10 ? QStringLiteral("2 ") : QStringLiteral("4 ")) + kartenFelder();
    DutyList(2).AddItem(meldung);
    lblNachrichten->setText(meldung);
    // The start times are set after INI_Laden, which would otherwise overwrite them with the
    // values from the card's text. INI_Speichern then puts them into the file.
    mAnfangsZeitDatum = jetztText();
    mAnfangszeit = QString::number(static_cast<int64_t>(vb::Int(SekundenSeitMitternacht())));
    mEndzeit = QStringLiteral("0");
    mDauer = QStringLiteral("0");
    INI_Speichern();
    // Set last, so that an exception in a step above leaves status 0 and the next poll starts the
    // insertion again.
    mKartenStatus = 1;
}

void frmKartenLeserFenster::entnehmen()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    mEndZeitDatum = jetztText();
    const int64_t ende = static_cast<int64_t>(vb::Int(SekundenSeitMitternacht()));
    mEndzeit = QString::number(ende);
    // A card held over midnight: the clock of the day went round once (the station bills
    // the duration, which is never negative).
    int64_t dauer = ende - static_cast<int64_t>(vb::Val(mAnfangszeit));
    // Example: inserted at 86100 and removed at 300 seconds after midnight gives -85800, plus
    // 86400 makes 600 seconds. One day is added at most, so the result is right for cards held
    // less than 24 hours.
    if (dauer < 0)
        dauer += 86400;
    mDauer = QString::number(dauer);

    QString meldung = kartenFelder() + QLatin1Char(';') + mAnfangsZeitDatum + QLatin1Char(';') + mEndZeitDatum
                      + QLatin1Char(';') + mDauer + QLatin1Char(';') + QString::number(e.Standnummer)
                      + QLatin1Char(';') + QString::number(e.LinienNummer);
    if (mFunktion < 10) {
        meldung = QStringLiteral("1 ") + meldung;
    } else {
        // A negative credit is reported as 0, which also limits the amount used to the starting
        // credit: with 20 at the start and -0.5 left, the message says 0 left and 20 used.
        if (Guthaben < 0)
            Guthaben = 0;
        meldung = QStringLiteral("5 ") + meldung + QLatin1Char(';') + zweiStellen(Guthaben) + QLatin1Char(';')
                  + QString::number(GebuchteSchuesse) + QLatin1Char(';') + zweiStellen(GuthabenAnfang - Guthaben);
        // The booking ends after the credit, the booked shots and the amount used have been put
        // into the message.
        BuchungBeenden();
    }
    DutyList(2).AddItem(meldung);
    lblNachrichten->setText(meldung);
    INI_Speichern();
    // Started after INI_Speichern, which lets queued events run; an expiry in there would set
    // status 0 before the pause has begun.
    Timer2.start();
    // Set before the display calls, so that an exception in them does not make the next poll
    // report the same removal again.
    mKartenStatus = 2;
    frmWerbung().ZeigeWerbung();
    Hinweis().Hide();
}

void frmKartenLeserFenster::Timer2_Timer()
{
    // A QTimer repeats unless told otherwise; left running, it would reset the status to 0 during
    // a later card's use and have that card reported as inserted again.
    Timer2.stop();
    mKartenStatus = 0;
}

void KartenLeserEntladen()
{
    Fenster::Unload(QString::fromLatin1(frmKartenLeserFenster::FormName));
}

// Asks by name instead of through frmKartenLeser(), which would load the window and thereby send
// commands to the reader.
bool KartenLeserGeladen()
{
    return Fenster::IsLoaded(QString::fromLatin1(frmKartenLeserFenster::FormName));
}

void KartenLeserZuruecksetzen()
{
    // The booking state lives outside the window, so unloading alone would not reset it.
    KartenBuchungZuruecksetzen();
    KartenLeserEntladen();
}

} // namespace rux
