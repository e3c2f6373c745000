/*
 * Drives the definition editor through its on-screen keys and checks both what it shows and which
 * bytes end up in the program folder. Datei() builds a file in the form the editor saves, so it
 * serves as input and as expected output. A case puts its files in place before the first f(),
 * because that call loads the window and reads the folder. After that druecken, tippen and klickIn
 * act as the user, while name, wert, dateiName and liste read the window back. The refusal cases
 * compare the whole folder before and after the save.
 */
#include "support/Hinweise.h"
#include "programme/BedienDialogeTestHilfe.h"

#include "config/Einstellungen.h"
#include "extras/fenster/frmCamera.h"
#include "programme/fenster/MultiEditor.h"
#include "support/Geraetefenster.h"
#include "support/Sprachtexte.h"

#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>

namespace {

using ruxtest::Element;

// The values are the numbers in the object names Taste44 to Taste51, so they must match the
// window's keys. The numbers below them, 0 to 43, are the character keys that tippen searches.
enum Taste { Neu = 44, Loeschen = 45, Schliessen = 46, Laden = 47, Speichern = 48, Vorheriges = 49, Naechstes = 50,
             Eingabe = 51 };

// A library file as the editor writes it: every item quoted on a line of its own.
QByteArray Datei(const QStringList& felder)
{
    // An item is written as it stands, without escaping, so it must not contain a quote. An empty
    // list gives an empty file.
    QByteArray b;
    for (const QString& f : felder)
        b += '"' + f.toLatin1() + "\"\r\n";
    return b;
}

// Names and values alternate, so these four items are two pairs: Bezeichnung with Luftgewehr and
// Ringe with 10.
const QStringList kLuftgewehr = {"Bezeichnung", "Luftgewehr", "Ringe", "10"};

class MultiEditorTest : public ruxtest::BedienDialogTest {
protected:
    // The keys type their captions: the lane's German texts.
    ruxtest::DeutscheSprache deutsch_;

    // Asks for the window at each use and loads it if it is not there. A check that the window has
    // gone must therefore not go through f().
    rux::MultiEditorFenster& f() { return rux::MultiEditor(); }
    QPushButton* taste(int i) { return Element<QPushButton>(&f(), QStringLiteral("Taste%1").arg(i)); }
    void druecken(int i) { taste(i)->click(); }
    QString name() { return Element<QLabel>(&f(), "Schild_FeldInhalt")->text(); }
    QString wert() { return Element<QLineEdit>(&f(), "FeldInhalt")->text(); }
    QString dateiName() { return Element<QLineEdit>(&f(), "DateiName")->text(); }
    // A real mouse press rather than click(), because pressing a field is what decides whether the
    // keyboard edits the value or the file name.
    void klickIn(const char* feld) { QTest::mouseClick(Element<QLineEdit>(&f(), feld), Qt::LeftButton); }

    // Types text on the on-screen keyboard: each character on the key that carries it.
    void tippen(const QString& text)
    {
        for (const QChar c : text) {
            // Stays -1 when no key carries the character. The lowest matching key wins, and the
            // comparison is exact, so upper and lower case count as different.
            int gefunden = -1;
            for (int i = 0; i <= 43 && gefunden < 0; ++i)
                if (taste(i)->text() == QString(c))
                    gefunden = i;
            // Leaves tippen only, not the test that called it: the rest of the text goes untyped
            // and the caller carries on with the failure recorded.
            ASSERT_GE(gefunden, 0) << "no key for " << QString(c).toStdString();
            druecken(gefunden);
        }
    }

    QStringList liste()
    {
        QStringList l;
        auto* w = Element<QListWidget>(&f(), "DateiAnzeige");
        for (int i = 0; i < w->count(); ++i)
            l << w->item(i)->text();
        return l;
    }

    // Every file of the program folder and its bytes.
    std::map<QString, QByteArray> ordner() const
    {
        // A map compares by name and content, so one == finds an added, removed or changed file.
        // Subfolders are not entered, and a link to a file is read as the file it points to.
        std::map<QString, QByteArray> m;
        for (const QString& n : QDir(tmp.path()).entryList(QDir::Files))
            m[n] = tmp.read(n);
        return m;
    }
};

TEST_F(MultiEditorTest, ZeigtDieErsteScheibeUndSchreitetPaarweise)
{
    // Only the first two belong in the list: the others are of another kind (HW), the working file
    // (HS-AKT) and another language (1_). The second one's lower-case name shows that case does
    // not matter.
    tmp.write("0_HS_LG.DEF", Datei(kLuftgewehr));
    tmp.write("0_hs_zz.def", Datei({"Bezeichnung", "Zweite"}));
    tmp.write("0_HW_LG.DEF", Datei({"Bezeichnung", "Waffe"}));
    tmp.write("0_HS-AKT.DEF", Datei({"Bezeichnung", "Arbeitsdatei"}));
    tmp.write("1_HS_LG.DEF", Datei({"Bezeichnung", "English"}));

    f();
    // The load puts the language texts on it ("Menue", not the design's "Menü").
    EXPECT_EQ(Element<QGroupBox>(&f(), "Rahmen_Menu")->title(), QStringLiteral("Menue"));
    EXPECT_TRUE(Element<QRadioButton>(&f(), "MenuPunkt0")->isChecked());
    EXPECT_EQ(liste(), QStringList({"0_HS_LG.DEF", "0_hs_zz.def"}));
    EXPECT_EQ(dateiName(), QStringLiteral("0_HS_LG.DEF"));
    EXPECT_EQ(name(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(wert(), QStringLiteral("Luftgewehr"));
    EXPECT_TRUE(taste(Laden)->isHidden());

    // A step moves by a whole pair. From the second and last pair it wraps round to the first,
    // whereas stepping back from the first stays there; a wrap backwards would show Ringe.
    druecken(Naechstes);
    EXPECT_EQ(name(), QStringLiteral("Ringe"));
    EXPECT_EQ(wert(), QStringLiteral("10"));
    druecken(Naechstes);
    EXPECT_EQ(name(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(wert(), QStringLiteral("Luftgewehr"));
    druecken(Vorheriges);
    EXPECT_EQ(name(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(f().findChild<QLineEdit*>("FeldInhalt")->text(), QStringLiteral("Luftgewehr"));

    // A press in the list takes that file.
    auto* l = Element<QListWidget>(&f(), "DateiAnzeige");
    // An item view takes mouse events on its viewport, and visualItemRect is given in the
    // viewport's coordinates.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
    EXPECT_EQ(dateiName(), QStringLiteral("0_hs_zz.def"));
    EXPECT_EQ(wert(), QStringLiteral("Zweite"));

    // Activating the window puts the texts on it again.
    rux::Sprache.MultiEditor.Rahmen_Menu = QStringLiteral("Menu");
    // The text was changed after the load, so the new title can only come from the activation.
    Aktivieren(f());
    EXPECT_EQ(Element<QGroupBox>(&f(), "Rahmen_Menu")->title(), QStringLiteral("Menu"));
}

TEST_F(MultiEditorTest, EingabeUndSpeichernSchreibenJedenEintragInDerGelesenenFolge)
{
    // Deliberately not in the saved form: unquoted items, two on a line and a blank after a comma.
    // They read as Bezeichnung, Luftgewehr, Ringe, 10, and the save at the end writes them one to
    // a line in quotes.
    tmp.write("0_HS_LG.DEF", "Bezeichnung,Luftgewehr\r\n\"Ringe\", 10\r\n");
    f();
    // Empties the field first; otherwise the typed characters would be added to Luftgewehr.
    druecken(Neu);
    tippen(QStringLiteral("LUFTPISTOLE 1X"));
    druecken(Loeschen);
    EXPECT_EQ(wert(), QStringLiteral("LUFTPISTOLE 1"));
    EXPECT_EQ(dateiName(), QStringLiteral("0_HS_LG.DEF"));
    // Stepping away without "Eingabe" drops the typing.
    druecken(Naechstes);
    // With two pairs, two steps forward lead back to the first, which now shows the stored value
    // again.
    druecken(Naechstes);
    EXPECT_EQ(wert(), QStringLiteral("Luftgewehr"));

    druecken(Neu);
    tippen(QStringLiteral("LP"));
    // Takes the typed value into the list in memory; the file changes only with the save that
    // follows.
    druecken(Eingabe);
    druecken(Speichern);
    EXPECT_EQ(tmp.read("0_HS_LG.DEF"), Datei({"Bezeichnung", "LP", "Ringe", "10"}));
    EXPECT_EQ(name(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(wert(), QStringLiteral("LP"));
}

TEST_F(MultiEditorTest, EinNeuerNameSchreibtEineNeueDateiUndLaesstDieAlte)
{
    tmp.write("0_HS_LG.DEF", Datei(kLuftgewehr));
    f();
    klickIn("DateiName");
    // After the press on the name field this key clears the name, not the value, as the unchanged
    // Luftgewehr below shows.
    druecken(Neu);
    tippen(QStringLiteral("0_HS_NEU1.DEF"));
    EXPECT_EQ(dateiName(), QStringLiteral("0_HS_NEU1.DEF"));
    EXPECT_EQ(wert(), QStringLiteral("Luftgewehr"));
    druecken(Speichern);

    EXPECT_EQ(tmp.read("0_HS_NEU1.DEF"), Datei(kLuftgewehr));
    EXPECT_EQ(tmp.read("0_HS_LG.DEF"), Datei(kLuftgewehr));
    EXPECT_EQ(liste(), QStringList({"0_HS_LG.DEF", "0_HS_NEU1.DEF"}));
    // After a command key the keyboard edits the value again.
    tippen(QStringLiteral("X"));
    EXPECT_EQ(wert(), QStringLiteral("LuftgewehrX"));
    EXPECT_EQ(dateiName(), QStringLiteral("0_HS_NEU1.DEF"));
}

// Names "Speichern" must refuse: nothing is written anywhere and a notice says why.
struct VerbotenerName {
    // Used as the test's name, so letters and digits only; the file name to try stands in the next
    // field.
    const char* fall;
    const char* name;
    const char* linkZiel = nullptr;  // the name is a symbolic link to this file of the folder
};

class MultiEditorVerbotenTest : public MultiEditorTest, public ::testing::WithParamInterface<VerbotenerName> {};

TEST_P(MultiEditorVerbotenTest, SpeichernVerweigertUndAendertNichts)
{
    // The library file, the settings and a working file all exist beforehand, so a save that got
    // through to one of them would show in the folder comparison.
    tmp.write("0_HS_LG.DEF", Datei(kLuftgewehr));
    tmp.write("rux.ini", "[Linie1]\r\nSprache=0\r\n");
    tmp.write("0_HD-AKT.DEF", Datei({"Bezeichnung", "Arbeitsdatei"}));
    // This target lies outside the folder that ordner() covers, so it is checked separately. It is
    // compared with its earlier state, as a file of that name may already be there.
    const QString daneben = QDir(tmp.path()).absoluteFilePath("../x.DEF");
    const bool danebenVorher = QFile::exists(daneben);
    if (GetParam().linkZiel) {
        // The first argument is the existing file, the second the link to create. It must exist
        // before the snapshot, or the link itself would count as a change.
        ASSERT_TRUE(QFile::link(tmp.file(QString::fromLatin1(GetParam().linkZiel)), tmp.file(QString::fromUtf8(GetParam().name))));
    }
    f();
    const auto vorher = ordner();
    const int hinweise = ruxtest::GezeigteHinweise();

    // Set directly, so the case does not depend on which characters the keyboard offers.
    Element<QLineEdit>(&f(), "DateiName")->setText(QString::fromUtf8(GetParam().name));
    druecken(Speichern);

    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise + 1);
    EXPECT_TRUE(ruxtest::LetzterHinweis().Text.contains(QString::fromUtf8(GetParam().name)));
    EXPECT_EQ(ordner(), vorher);
    EXPECT_EQ(QFile::exists(daneben), danebenVorher);
}

INSTANTIATE_TEST_SUITE_P(
    Namen, MultiEditorVerbotenTest,
    ::testing::Values(VerbotenerName{"Elternordner", "../x.DEF"}, VerbotenerName{"Einstellungen", "rux.ini"},
                      VerbotenerName{"Arbeitsdatei", "0_HD-AKT.DEF"},
                      VerbotenerName{"AndereSprache", "1_HS_LG.DEF"},
                      VerbotenerName{"Unterordner", "sub/0_HS_X.DEF"},
                      VerbotenerName{"Absolut", "/tmp/0_HS_X.DEF"},
                      // A library name that is a link to the settings writes the settings.
                      VerbotenerName{"LinkAufEinstellungen", "0_HS_LINK.DEF", "rux.ini"},
                      VerbotenerName{"LinkAufBibliothek", "0_HS_LINK.DEF", "0_HS_LG.DEF"}),
    [](const ::testing::TestParamInfo<VerbotenerName>& i) { return std::string(i.param.fall); });

TEST_F(MultiEditorTest, EineUeberlangeDateiWirdGezeigtAberNieGekuerzt)
{
    QStringList felder;
    // 120 items are more than the editor will save, yet the first pair, F0 and F1, is still shown.
    for (int i = 0; i < 120; ++i)
        felder << QStringLiteral("F%1").arg(i);
    tmp.write("0_HS_LANG.DEF", Datei(felder));
    f();
    EXPECT_EQ(name(), QStringLiteral("F0"));
    EXPECT_EQ(wert(), QStringLiteral("F1"));

    const int hinweise = ruxtest::GezeigteHinweise();
    druecken(Speichern);
    Element<QLineEdit>(&f(), "DateiName")->setText(QStringLiteral("0_HS_KURZ.DEF"));
    druecken(Speichern);
    // One notice for each attempt: neither the file itself nor a new one under a free name may be
    // written with part of the items.
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise + 2);
    EXPECT_EQ(tmp.read("0_HS_LANG.DEF"), Datei(felder));
    EXPECT_FALSE(tmp.exists("0_HS_KURZ.DEF"));
}

TEST_F(MultiEditorTest, EinWertZumLetztenNamenWirdGespeichert)
{
    tmp.write("0_HS_EINS.DEF", Datei({"Bezeichnung"}));
    f();
    EXPECT_EQ(name(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(wert(), QString());
    // No clearing key is needed, as the value is still empty. Accepting it extends the list from
    // one item to two.
    tippen(QStringLiteral("KK"));
    druecken(Eingabe);
    druecken(Speichern);
    EXPECT_EQ(tmp.read("0_HS_EINS.DEF"), Datei({"Bezeichnung", "KK"}));
}

TEST_F(MultiEditorTest, EineLeereDateiZeigtLeereFelderUndEineArtOhneDateienLeertNurDenNamen)
{
    tmp.write("0_HS_A.DEF", Datei(kLuftgewehr));
    tmp.write("0_HS_B.DEF", "");
    tmp.write("0_HD_WETTBEWERB.DEF", Datei({"Bezeichnung", "Wettbewerb"}));
    f();
    auto* l = Element<QListWidget>(&f(), "DateiAnzeige");
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
    EXPECT_EQ(dateiName(), QStringLiteral("0_HS_B.DEF"));
    EXPECT_EQ(name(), QString());
    EXPECT_EQ(wert(), QString());

    Element<QRadioButton>(&f(), "MenuPunkt3")->click();
    EXPECT_EQ(dateiName(), QStringLiteral("0_HD_WETTBEWERB.DEF"));
    EXPECT_EQ(wert(), QStringLiteral("Wettbewerb"));

    // No file of this kind exists. List and file name become empty, but the pair of the file shown
    // before stays in the fields.
    Element<QRadioButton>(&f(), "MenuPunkt1")->click();
    EXPECT_TRUE(liste().isEmpty());
    EXPECT_EQ(dateiName(), QString());
    EXPECT_EQ(name(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(wert(), QStringLiteral("Wettbewerb"));
    // Without a name "Speichern" does nothing.
    const int hinweise = ruxtest::GezeigteHinweise();
    druecken(Speichern);
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(MultiEditorTest, EinFehlgeschlagenesSchreibenZeigtEinenHinweis)
{
    tmp.write("0_HS_LG.DEF", Datei(kLuftgewehr));
    // A folder of that name: the file cannot be written.
    QDir(tmp.path()).mkdir("0_HS_ORDNER.DEF");
    f();
    Element<QLineEdit>(&f(), "DateiName")->setText(QStringLiteral("0_HS_ORDNER.DEF"));
    const int hinweise = ruxtest::GezeigteHinweise();
    druecken(Speichern);
    // The name itself follows the library's pattern and passes; it is the writing that fails.
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise + 1);
    EXPECT_TRUE(ruxtest::LetzterHinweis().Text.contains(QStringLiteral("nicht geschrieben")));
}

TEST_F(MultiEditorTest, SchliessenEntlaedtUndZeigtDieKameraWieder)
{
    rux::LinienEinstellungen.CamWin = 1;
    // Unloaded first, so a visible camera window afterwards can only come from closing the editor.
    // It is unloaded again at the end to leave nothing open for later cases.
    ruxtest::KameraEntladen();
    f().show();
    druecken(Schliessen);
    EXPECT_FALSE(Geladen("MultiEditor"));
    EXPECT_TRUE(ruxtest::KameraSichtbar());
    ruxtest::KameraEntladen();
}

} // namespace
