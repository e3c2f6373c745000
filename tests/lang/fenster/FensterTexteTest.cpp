// The main menu, the code lock and the notice window in the lane's language: each shows
// its keys' texts when it is loaded and, menu and notice, at every activation; a message
// reads its texts at the moment it is shown.
#include "shots/MenuTestHilfe.h"
#include "shots/fenster/MenuFenster.h"

#include "lang/SprachTabelle.h"
#include "lang/SpracheLaden.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>

using namespace rux;

namespace ruxtest {
namespace {

// Sets the language table, brings up the menu, the code lock or the notice, and reads captions
// back from the widgets. Menu texts are checked after showing and activating it, the lock's
// straight after it is fetched, and a notice gets its message and title as arguments of the call
// that raises it. The tests share the global Sprache, which Laden fills from an ini file and some
// cases clear first. TearDown restores it, so that one test's language does not reach the next.
class FensterTexteTest : public MenuFixture {
protected:
    void TearDown() override
    {
        sprache_.Zurueck();
        // Runs after the language is back, so a menu that is still loaded takes its captions from
        // the restored texts and not from this test's file.
        if (Fenster::IsLoaded(QStringLiteral("Menu")))
            Texte_Setzen_Menu();
        MenuFixture::TearDown();
    }

    // Loads file Sprache_0.ini of the program folder with the given content.
    void Laden(const QByteArray& inhalt) { SpracheAusDatei(tmp, inhalt); }
    static void Aktivieren(QWidget* w) { FensterAktivieren(w); }

    static QString Knopf(QWidget* f, const QString& name)
    {
        // Searching for the abstract base class finds push buttons, check boxes and radio buttons
        // alike.
        auto* k = f->findChild<QAbstractButton*>(name);
        if (!k) {
            // A missing button is recorded as a failure and gives an empty text. The test goes on
            // without touching a null pointer, and a case that expects an empty caption still
            // fails.
            ADD_FAILURE() << "no button " << name.toStdString();
            return {};
        }
        return k->text();
    }

    // Looked up by name at each call; the tests raise a notice before they use it.
    static QWidget* HinweisFenster() { return Fenster::Suchen(QStringLiteral("Hinweis")); }

private:
    SprachtexteBehalten sprache_;
};

TEST_F(FensterTexteTest, MenuLockAndNoticeShowTheirOwnKeys)
{
    // The marks must be in place before the windows are brought up, since the notice and the lock
    // get their texts then.
    MarkenSprache marken;
    Menu().show();
    Aktivieren(&MenuAnsicht());
    Hinweis().HinweisFenster(QStringLiteral("x"), 0, QStringLiteral("t"), 2, 0);
    CodeSchlossFenster& schloss = CodeSchloss();

    int gezaehlt = 0;
    // Walks the whole key table and not a hand-written list, so a key added to one of the three
    // sections is checked too and shows up in the count.
    for (const SprachSchluessel& s : SprachSchluesselTabelle()) {
        // The casts give both branches of the conditional the common type QWidget*. Sections of
        // other windows yield null and are skipped.
        QWidget* f = qstrcmp(s.Abschnitt, "Menu") == 0          ? static_cast<QWidget*>(&MenuAnsicht())
                     : qstrcmp(s.Abschnitt, "CodeSchloss") == 0 ? static_cast<QWidget*>(&schloss)
                     : qstrcmp(s.Abschnitt, "Hinweis") == 0     ? HinweisFenster()
                                                                 : nullptr;
        if (!f)
            continue;
        const QString marke = MarkenSprache::Marke(s.Abschnitt, s.Schluessel);
        // Title keys are compared with the window title, text keys with the button that their
        // control name and index lead to. Keys with another target are passed over and not
        // counted.
        if (s.Ziel == SprachZiel::Titel) {
            EXPECT_EQ(f->windowTitle(), marke);
            ++gezaehlt;
        } else if (s.Ziel == SprachZiel::Text) {
            EXPECT_EQ(Knopf(f, SteuerelementName(s.Steuerelement, s.Index)), marke);
            ++gezaehlt;
        }
    }
    // Menu title and ten buttons, the lock's title, the notice's two buttons.
    EXPECT_EQ(gezaehlt, 14);
    // The notice's title is the message's own, not the section's window caption.
    EXPECT_EQ(HinweisFenster()->windowTitle(), QStringLiteral("t"));
    // The lock's digits and ENTER keep their own captions.
    EXPECT_EQ(Knopf(&schloss, QStringLiteral("Taste_0")), QStringLiteral("0"));
    EXPECT_EQ(Knopf(&schloss, QStringLiteral("Taste_10")), QStringLiteral("ENTER"));
}

TEST_F(FensterTexteTest, MenuTakesANewLanguageAtItsNextActivation)
{
    // Only one key is given, so the title in the second file is new as well.
    Laden("[Menu]\r\nOptionen=Options\r\n");
    Menu().show();
    Aktivieren(&MenuAnsicht());
    EXPECT_EQ(Knopf(&MenuAnsicht(), QStringLiteral("Optionen")), QStringLiteral("Options"));
    // Loading replaces the texts in memory only. The menu on screen keeps its old caption until
    // the activation further down, and the check in between proves it.
    Laden("[Menu]\r\nOptionen=Opzioni\r\nForm_Caption=Menu principale\r\n");
    EXPECT_EQ(Knopf(&MenuAnsicht(), QStringLiteral("Optionen")), QStringLiteral("Options")) << "not before it is activated";
    Aktivieren(&MenuAnsicht());
    EXPECT_EQ(Knopf(&MenuAnsicht(), QStringLiteral("Optionen")), QStringLiteral("Opzioni"));
    EXPECT_EQ(MenuAnsicht().windowTitle(), QStringLiteral("Menu principale"));
}

TEST_F(FensterTexteTest, MenuShowsAndHidesNoButton)
{
    Menu().show();
    QPushButton* schliessen = MenuAnsicht().findChild<QPushButton*>(QStringLiteral("Schliessen"));
    ASSERT_NE(schliessen, nullptr);
    // Tried in both states: setting the texts must neither show a hidden button nor hide a shown
    // one. isHidden reports the button's own state, whether or not its window is visible.
    schliessen->hide();
    Texte_Setzen_Menu();
    EXPECT_TRUE(schliessen->isHidden());
    schliessen->show();
    Texte_Setzen_Menu();
    EXPECT_FALSE(schliessen->isHidden());
}

// One caption to read: which window, which control in it, and the text expected after loading the
// given file.
struct Fall {
    const char* name;
    QByteArray datei;  // empty: no language file at all
    const char* fenster;
    const char* steuerelement;  // "" the window title
    const char* erwartet;
};

class FensterTexteRandfall : public FensterTexteTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(FensterTexteRandfall, Caption)
{
    const Fall& f = GetParam();
    // Cleared first, so that a case without a file really runs with empty texts and not with those
    // left from before.
    Sprache = SprachAbschnitte{};
    if (!f.datei.isEmpty())
        Laden(f.datei);
    QWidget* w = nullptr;
    // The three windows get their texts in different ways: the menu needs an activation, the lock
    // has them as soon as it is fetched, and the notice receives message and title from Sprache,
    // which is why the file is loaded above.
    if (qstrcmp(f.fenster, "Menu") == 0) {
        Menu().show();
        Aktivieren(&MenuAnsicht());
        w = &MenuAnsicht();
    } else if (qstrcmp(f.fenster, "CodeSchloss") == 0) {
        w = &CodeSchloss();
    } else {
        Hinweis().HinweisFenster(Sprache.Hinweis.Hinweis_Menu_Beenden, 1, Sprache.Hinweis.Hinweis_Menu_BTitel, 2, 0);
        w = HinweisFenster();
    }
    ASSERT_NE(w, nullptr);
    const QString name = QString::fromLatin1(f.steuerelement);
    QString text;
    // Labels are tried before buttons, because Knopf would report HinweisText, a label, as a
    // missing button.
    if (name.isEmpty())
        text = w->windowTitle();
    else if (auto* l = w->findChild<QLabel*>(name); l && !qobject_cast<QAbstractButton*>(l))
        text = l->text();
    else
        text = Knopf(w, name);
    // The expected text is read as UTF-8, so cases may hold letters beyond ASCII.
    EXPECT_EQ(text, QString::fromUtf8(f.erwartet));
}

// Two situations that are easily confused: a loaded file that lacks a key gives the German
// default, such as "Abbruch" for a missing Abrechen, while no file at all leaves the caption
// empty.
const Fall kFaelle[] = {
    {"NoMenuSectionGivesTheDefault", "[Zeichensatz]\r\nRUXCharset=1\r\n", "Menu", "Schliessen", "Zurueck zu Windows"},
    {"MenuTitleFromTheFile", "[Menu]\r\nForm_Caption=Main\r\n", "Menu", "", "Main"},
    {"LockTitleDefault", "[Zeichensatz]\r\nRUXCharset=1\r\n", "CodeSchloss", "", "Code-Schloss"},
    {"LockTitleFromTheFile", "[CodeSchloss]\r\nForm_Caption=Code lock\r\n", "CodeSchloss", "", "Code lock"},
    {"NoCancelKeyGivesAbbruch", "[Hinweis]\r\nBestaetigen=Yes\r\n", "Hinweis", "Abrechen", "Abbruch"},
    {"ConfirmFromTheFile", "[Hinweis]\r\nBestaetigen=Yes\r\n", "Hinweis", "Bestaetigen", "Yes"},
    {"ExitQuestionText", "[Hinweis]\r\nHinweis_Menu_Beenden=Quit?\r\n", "Hinweis", "HinweisText", "Quit?"},
    {"ExitQuestionTitle", "[Hinweis]\r\nHinweis_Menu_BTitel=Quit\r\n", "Hinweis", "", "Quit"},
    {"NoFileEmptyNoticeText", "", "Hinweis", "HinweisText", ""},
    {"NoFileEmptyNoticeTitle", "", "Hinweis", "", ""},
    {"NoFileEmptyConfirm", "", "Hinweis", "Bestaetigen", ""},
    {"NoFileEmptyCancel", "", "Hinweis", "Abrechen", ""},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sprache, FensterTexteRandfall, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST_F(FensterTexteTest, NoticeTextIsNeverReadAsMarkup)
{
    Hinweis().HinweisFenster(QStringLiteral("<b>99</b>"), 0, QStringLiteral("t"), 2, 0);
    auto* text = HinweisFenster()->findChild<QLabel*>(QStringLiteral("HinweisText"));
    ASSERT_NE(text, nullptr);
    // The format is the real proof: text() returns the string with its tags even when a label
    // would draw it as bold.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(text->text(), QStringLiteral("<b>99</b>"));
}

// The menu, a notice and the code lock drawn in German and in Russian (set
// RUX_BILDER_ORDNER to keep the pictures): the language's own letters reach the screen.
TEST_F(FensterTexteTest, WindowsDrawTheirTextsInEachLanguage)
{
    QFile russisch(QStringLiteral(RUX_SOURCE_DIR "/tests/lang/data/Sprache_3.ini"));
    ASSERT_TRUE(russisch.open(QIODevice::ReadOnly));
    // Index 0 is German, 1 is Russian; the loop uses the same index for the picture's suffix and
    // for the expected caption.
    const QByteArray dateien[] = {SprachDateiMuster(), russisch.readAll()};
    const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER");
    for (int i = 0; i < 2; ++i) {
        Laden(dateien[i]);
        Menu().show();
        Aktivieren(&MenuAnsicht());
        Hinweis().HinweisFenster(Sprache.Hinweis.Hinweis_Menu_Beenden, 1, Sprache.Hinweis.Hinweis_Menu_BTitel, 2, 0);
        CodeSchlossFenster& schloss = CodeSchloss();
        schloss.show();
        Texte_Setzen_CodeSchloss();
        const std::pair<const char*, QWidget*> fenster[] = {{"Menu", &MenuAnsicht()}, {"Hinweis", HinweisFenster()}, {"CodeSchloss", &schloss}};
        for (const auto& [name, w] : fenster) {
            // grab() renders the widget into a picture of its own, so nothing has to be read from
            // the screen.
            const QImage bild = w->grab().toImage();
            ASSERT_FALSE(bild.isNull()) << name;
            // Without the environment variable the folder is empty and nothing is written.
            if (!ordner.isEmpty())
                bild.save(ordner + QStringLiteral("/%1_%2.png").arg(QString::fromLatin1(name), i ? QStringLiteral("ru") : QStringLiteral("de")));
        }
        // The exit button carries the file's text, drawn: dark pixels on the button face.
        QPushButton* schliessen = MenuAnsicht().findChild<QPushButton*>(QStringLiteral("Schliessen"));
        EXPECT_EQ(schliessen->text(), i ? QStringLiteral("\u0412\u0435\u0440\u043d\u0443\u0442\u044c\u0441\u044f \u0432 Windows")
                                        : QStringLiteral("Zurueck zu Windows"));
        const QImage knopf = schliessen->grab().toImage();
        // Counts pixels with a grey value below 80 on the scale of 0 to 255, leaving out four
        // columns at each side: on a button 200 wide, x runs from 4 to 195. A button drawn without
        // its letters would stay at or below the limit.
        int dunkel = 0;
        for (int y = 0; y < knopf.height(); ++y)
            for (int x = 4; x < knopf.width() - 4; ++x)
                if (qGray(knopf.pixel(x, y)) < 80)
                    ++dunkel;
        EXPECT_GT(dunkel, 20) << i;
        // Answers the notice and unloads the lock, so that the second language starts with both
        // brought up anew.
        HinweisBeantworten(2);
        Fenster::Unload(QStringLiteral("CodeSchloss"));
        // Objects marked with deleteLater go only when such events are delivered. The test runs no
        // event loop of its own, so they are sent here, before the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace ruxtest
