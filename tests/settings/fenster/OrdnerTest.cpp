// The three network folders of the settings window on real folders: the drives are the
// prefixes of platform.ini [Pfade] (one mapped to a folder of the test, one to a folder
// that is missing) and "/"; a drive that cannot be opened falls back to the program folder
// and shows the system's error; Logon looks the folders up and asks the link to reconnect;
// the accept stores what was chosen.
#include "settings/UebernehmenTestHilfe.h"

#include "settings/fenster/Steuerelemente.h"
#include "shots/Menu.h"
#include "support/Warten.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cerrno>
#include <cstring>

namespace {

using ruxtest::UebernehmenTest;
using rux::LinienEinstellungen;

class OrdnerTest : public UebernehmenTest {
protected:
    // The base set-up runs first because tmp is used right after it. The folders and platform.ini
    // are in place before a test calls Lesen() or Oeffnen(), so the window finds all three
    // prefixes when it builds its drive lists.
    void SetUp() override
    {
        UebernehmenTest::SetUp();
        QDir(tmp.path()).mkpath(QStringLiteral("netz/ERG"));
        QDir(tmp.path()).mkpath(QStringLiteral("laufwerkc"));
        // The folder "fehlt" is named here but not created, which is what makes M: fail with
        // ENOENT. The keys differ in form on purpose of the tests below: "N:" has no trailing
        // backslash, "C:\" has one, and that shows in the paths built from them.
        tmp.write(QStringLiteral("platform.ini"),
                  "[Pfade]\r\nN:=" + tmp.file(QStringLiteral("netz")).toUtf8() + "\r\nM:=" +
                      tmp.file(QStringLiteral("fehlt")).toUtf8() + "\r\nC:\\=" +
                      tmp.file(QStringLiteral("laufwerkc")).toUtf8() + "\r\n");
    }

    // Two kinds of widget serve as status line, so the line edit is tried first and the label
    // second. The name given must belong to one of the two, since the second cast is used without
    // a check.
    static QString Status(const char* name)
    {
        QWidget* w = E<QWidget>(name);
        if (auto* f = qobject_cast<QLineEdit*>(w))
            return f->text();
        return qobject_cast<QLabel*>(w)->text();
    }

    // The operator picks a drive of the list.
    static void LaufwerkWaehlen(const char* liste, const QString& laufwerk)
    {
        auto* lw = E<rux::LaufwerkListe>(liste);
        const int i = lw->findText(laufwerk);
        // A fatal assertion leaves just this helper, not the calling test, which goes on with the
        // old drive. The helper must return void for ASSERT_GE to compile.
        ASSERT_GE(i, 0) << laufwerk.toStdString();
        lw->setCurrentIndex(i);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so it is emitted by hand. The index is set before, so that a slot reading the
        // current drive finds the new one.
        emit lw->activated(i);
    }

    // The operator opens an entry of the folder list (double click or Enter).
    static void OrdnerOeffnen(const char* liste, const QString& eintrag)
    {
        auto* l = E<rux::OrdnerListe>(liste);
        // The exact match keeps "ERG", a sub-folder, apart from "[ERG]", the entry for the shown
        // folder itself. Both forms are used as arguments in this file.
        const QList<QListWidgetItem*> treffer = l->findItems(eintrag, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << eintrag.toStdString();
        // Emitting the signal directly makes the step independent of the desktop style, which
        // decides whether a single or a double click activates an item.
        emit l->itemActivated(treffer.front());
    }

    // Serves as the condition of the waits after Logon: a line without either suffix has not been
    // given its answer yet. The leading blank belongs to the suffix.
    static bool HatEndung(const char* status)
    {
        return Status(status).endsWith(QLatin1String(" (Online)")) || Status(status).endsWith(QLatin1String(" (Offline)"));
    }

    // Builds the expected error line from the same system text the window should show, for example
    // "2: No such file or directory" for ENOENT on Linux with English messages. Taking it from
    // strerror keeps the test independent of the system's language.
    static QString Fehler(int e) { return QString::number(e) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e)); }
};

TEST_F(OrdnerTest, DieLaufwerkeSindDiePraefixeDerPfadzuordnung)
{
    Lesen();
    Oeffnen();
    auto* lw = E<rux::LaufwerkListe>("Laufwerk");
    QStringList eintraege;
    for (int i = 0; i < lw->count(); ++i)
        eintraege << lw->itemText(i);
    // The order is that of the [Pfade] section, with "/" added at the end. M: is listed although
    // its folder is missing; the failure shows when the drive is chosen.
    EXPECT_EQ(eintraege, (QStringList{"N:", "M:", "C:\\", "/"}));
}

TEST_F(OrdnerTest, EinLaufwerkOhneOrdnerFuehrtZumProgrammordner)
{
    Lesen();
    rux::NetzwerkFenster& w = Oeffnen();
    // Each row names the drive list, folder list and status line of one group, the working copy
    // behind them as a pointer to member, and the drive shown after the failure. One loop body can
    // so check all three groups.
    for (auto [laufwerk, liste, status, kopie, laufwerkDanach] :
         {std::tuple{"Laufwerk", "Verzeichnis", "NetzStatus", &rux::NetzwerkArbeitskopien::NetzwerkPfad, "M:"},
          std::tuple{"drvAnzeigeLaufwerk", "fbxAnzeigeVerzeichnis", "tbxAnzeigeStatus",
                     &rux::NetzwerkArbeitskopien::AnzeigeNetzwerkPfad, "M:"},
          std::tuple{"dbxQVLaufwerk", "dlbQVVerzeichnis", "lblStatus", &rux::NetzwerkArbeitskopien::QVGruppenVerz,
                     "/"}}) {
        SCOPED_TRACE(laufwerk);
        LaufwerkWaehlen(laufwerk, QStringLiteral("M:"));
        EXPECT_EQ(E<rux::OrdnerListe>(liste)->Path(), tmp.path());
        // The program folder is tmp.path() here. It lies above the mapped folders and so under
        // none of the prefixes, which is why the working copy holds it as a plain path.
        EXPECT_EQ(w.Kopie.*kopie, tmp.path());
        EXPECT_EQ(Status(status), Fehler(ENOENT));
        // The group's drive list follows its folder; the other two keep the failed drive.
        EXPECT_EQ(E<rux::LaufwerkListe>(laufwerk)->Drive(), QLatin1String(laufwerkDanach));
    }
}

TEST_F(OrdnerTest, EinOrdnerUnterEinemPraefixWirdInSeinerWindowsFormGespeichert)
{
    Lesen();
    rux::NetzwerkFenster& w = Oeffnen();
    LaufwerkWaehlen("Laufwerk", QStringLiteral("N:"));
    EXPECT_EQ(E<rux::OrdnerListe>("Verzeichnis")->Path(), tmp.file(QStringLiteral("netz")));
    // The mapped folder itself becomes the bare prefix "N:", and a sub-folder is joined to it with
    // a backslash, giving "N:\ERG". The folder list keeps the real path, as the check on Path()
    // shows.
    EXPECT_EQ(w.Kopie.NetzwerkPfad, QStringLiteral("N:"));
    EXPECT_EQ(Status("NetzStatus"), QStringLiteral("N:"));
    OrdnerOeffnen("Verzeichnis", QStringLiteral("ERG"));
    EXPECT_EQ(w.Kopie.NetzwerkPfad, QStringLiteral("N:\\ERG"));
    EXPECT_EQ(Status("NetzStatus"), QStringLiteral("N:\\ERG"));
    // The root of a drive loses its trailing backslash when it is stored.
    LaufwerkWaehlen("drvAnzeigeLaufwerk", QStringLiteral("C:\\"));
    // The working copy still has the backslash of the prefix "C:\"; it is dropped on the way into
    // the settings, where "C:" is expected after the accept.
    EXPECT_EQ(w.Kopie.AnzeigeNetzwerkPfad, QStringLiteral("C:\\"));
    Annehmen();
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad, QStringLiteral("N:\\ERG"));
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad_Aktiv, QStringLiteral("N:\\ERG"));
    EXPECT_EQ(LinienEinstellungen.AnzeigeNetzwerkPfad, QStringLiteral("C:"));
    // Reads the settings anew, so this proves the value reached rux.ini and not just the record in
    // memory.
    EXPECT_EQ(NeuGelesen().NetzwerkPfad, QStringLiteral("N:\\ERG"));
}

// The list names the folder it shows, selected, also when the folder has no sub-folder;
// opening that entry stays in the folder.
TEST_F(OrdnerTest, DieListeZeigtIhrenOrdnerAuchOhneUnterordner)
{
    Lesen();
    rux::NetzwerkFenster& w = Oeffnen();
    LaufwerkWaehlen("Laufwerk", QStringLiteral("N:"));
    OrdnerOeffnen("Verzeichnis", QStringLiteral("ERG"));
    auto* l = E<rux::OrdnerListe>("Verzeichnis");
    QStringList eintraege;
    for (int i = 0; i < l->count(); ++i)
        eintraege << l->item(i)->text();
    // ERG has no sub-folder, so two entries are left: the way up and the folder itself in
    // brackets.
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral(".."), QStringLiteral("[ERG]")}));
    ASSERT_NE(l->currentItem(), nullptr);
    EXPECT_EQ(l->currentItem()->text(), QStringLiteral("[ERG]"));
    OrdnerOeffnen("Verzeichnis", QStringLiteral("[ERG]"));
    EXPECT_EQ(w.Kopie.NetzwerkPfad, QStringLiteral("N:\\ERG"));
}

TEST_F(OrdnerTest, DerProgrammordnerUeberschreibtDenGespeichertenOrdnerNicht)
{
    Lesen();
    // Kept before the window opens, as the accept below could overwrite it. The stored folder is
    // tmp's "erg", so one step up from it lands in the program folder.
    const QString gespeichert = LinienEinstellungen.NetzwerkPfad;
    Oeffnen();
    OrdnerOeffnen("Verzeichnis", QStringLiteral(".."));
    EXPECT_EQ(E<rux::OrdnerListe>("Verzeichnis")->Path(), tmp.path());
    Annehmen();
    // The two fields part here: the active path takes the program folder, while the stored path,
    // in memory and in the file, keeps the old value.
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad_Aktiv, tmp.path());
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad, gespeichert);
    EXPECT_EQ(NeuGelesen().NetzwerkPfad, gespeichert);
}

TEST_F(OrdnerTest, AbbrechenLaesstDieOrdnerWieSieWaren)
{
    Lesen();
    // A full copy of the record, taken before the window opens, so that the comparison does not
    // read the same object on both sides.
    const auto vorher = LinienEinstellungen;
    Oeffnen();
    // All three groups are changed before the cancel, so a path written through early by one of
    // them would show in the checks below.
    LaufwerkWaehlen("Laufwerk", QStringLiteral("N:"));
    OrdnerOeffnen("fbxAnzeigeVerzeichnis", QStringLiteral(".."));
    LaufwerkWaehlen("dbxQVLaufwerk", QStringLiteral("N:"));
    E<QPushButton>("Abbrechen")->click();
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad, vorher.NetzwerkPfad);
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad_Aktiv, vorher.NetzwerkPfad_Aktiv);
    EXPECT_EQ(LinienEinstellungen.AnzeigeNetzwerkPfad, vorher.AnzeigeNetzwerkPfad);
    EXPECT_EQ(LinienEinstellungen.QVGruppenVerz, vorher.QVGruppenVerz);
}

TEST_F(OrdnerTest, LogonMeldetErreichbareUndFehlendeOrdnerUndStartetDieNeuanbindung)
{
    Lesen();
    // The timer is stopped first; otherwise isActive() after the click could be true without Logon
    // having started it.
    rux::Menu().Neuabfrage.stop();
    QDir(tmp.path()).mkpath(QStringLiteral("weg"));
    rux::NetzwerkFenster& w = Oeffnen();
    LaufwerkWaehlen("Laufwerk", QStringLiteral("N:"));
    OrdnerOeffnen("Verzeichnis", QStringLiteral("ERG"));
    OrdnerOeffnen("dlbQVVerzeichnis", QStringLiteral(".."));
    OrdnerOeffnen("dlbQVVerzeichnis", QStringLiteral("weg"));
    // The folder has to exist while it is chosen from the list and be gone when Logon looks, so it
    // is removed between the two steps. That gives the one "(Offline)" answer.
    QDir(tmp.file(QStringLiteral("weg"))).removeRecursively();
    const auto kopie = w.Kopie;

    E<QPushButton>("Logon")->click();
    // The answers come in after the click, so the test waits for all three lines, for at most four
    // times the limit of one Logon.
    ASSERT_TRUE(ruxtest::WartenBis([] { return HatEndung("NetzStatus") && HatEndung("tbxAnzeigeStatus") && HatEndung("lblStatus"); },
                                   4 * rux::NetzwerkFenster::LogonGrenzeMs));
    EXPECT_EQ(Status("NetzStatus"), QStringLiteral("N:\\ERG (Online)"));
    EXPECT_EQ(Status("tbxAnzeigeStatus"), tmp.file(QStringLiteral("anz")) + QStringLiteral(" (Online)"));
    EXPECT_EQ(Status("lblStatus"), tmp.file(QStringLiteral("weg")) + QStringLiteral(" (Offline)"));
    EXPECT_TRUE(rux::Menu().Neuabfrage.isActive());
    // Logon changes no working copy and no setting.
    EXPECT_EQ(w.Kopie.NetzwerkPfad, kopie.NetzwerkPfad);
    EXPECT_EQ(w.Kopie.QVGruppenVerz, kopie.QVGruppenVerz);
    // The chosen N:\ERG lives in the working copy alone; without an accept the setting is still
    // the folder that was read at the start.
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad, tmp.file(QStringLiteral("erg")));

    // The next change of a list shows its folder without the suffix.
    OrdnerOeffnen("Verzeichnis", QStringLiteral(".."));
    EXPECT_EQ(Status("NetzStatus"), QStringLiteral("N:"));
}

TEST_F(OrdnerTest, EinOrdnerDerWaehrendDesLogonsWechseltBehaeltSeineZeile)
{
    Lesen();
    Oeffnen();
    E<QPushButton>("Logon")->click();
    // Chosen before any answer could be shown: the answers of the old folder are dropped.
    LaufwerkWaehlen("Laufwerk", QStringLiteral("N:"));
    // The wait leaves out NetzStatus, whose folder changed after the click: its line must stay a
    // bare "N:". Waiting for a suffix there would run into the time limit.
    ASSERT_TRUE(ruxtest::WartenBis([] { return HatEndung("tbxAnzeigeStatus") && HatEndung("lblStatus"); },
                                   4 * rux::NetzwerkFenster::LogonGrenzeMs));
    EXPECT_EQ(Status("NetzStatus"), QStringLiteral("N:"));
}

TEST_F(OrdnerTest, BildDerNetzwerkseiteNachFehlerUndLogon)
{
    ruxtest::DeutscheSprache deutsch;
    Lesen();
    rux::NetzwerkFenster& w = Oeffnen();
    LaufwerkWaehlen("Laufwerk", QStringLiteral("M:"));
    // The pictures are saved just when this variable names a folder. Without it the test still
    // grabs the window and checks the status line.
    const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER");
    QImage bild = w.grab().toImage();
    EXPECT_FALSE(bild.isNull());
    if (!ordner.isEmpty())
        bild.save(ordner + QStringLiteral("/Netzwerk_Laufwerksfehler.png"));
    E<QPushButton>("Logon")->click();
    ASSERT_TRUE(ruxtest::WartenBis([] { return HatEndung("NetzStatus") && HatEndung("lblStatus"); },
                                   4 * rux::NetzwerkFenster::LogonGrenzeMs));
    bild = w.grab().toImage();
    if (!ordner.isEmpty())
        bild.save(ordner + QStringLiteral("/Netzwerk_Logon.png"));
    // After the failed drive the working copy holds the program folder, which exists. Logon
    // therefore replaces the error text with that path and "(Online)".
    EXPECT_EQ(Status("NetzStatus"), tmp.path() + QStringLiteral(" (Online)"));
}

} // namespace
