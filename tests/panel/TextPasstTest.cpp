// Every text a shooter or a range officer reads on the lane's windows is whole: each
// label's and button's text fits its control, on a 1024 x 768 and a 1280 x 1024 screen,
// with the demo lane's language file and with the widest values the lane shows (a
// four-digit total, shot 150). What does not fit is listed below with the reason.
#include "shots/TabellenTestHilfe.h"

#include "hitlink/frmMain.h"
#include "lang/SpracheLaden.h"
#include "lang/TexteSetzen.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "programme/Programm.h"
#include "settings/Netzwerk.h"
#include "settings/Steuerelemente.h"
#include "shots/Layout.h"
#include "shots/Menu.h"
#include "support/DemoLaneFenster.h"
#include "support/Sprachtexte.h"
#include "target/Scheibe.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <set>

using namespace rux;

namespace {

struct Aufloesung {
    const char* name;
    int breite, hoehe;
};

void PrintTo(const Aufloesung& a, std::ostream* os)
{
    *os << a.name;
}

// Controls whose text may be cut, and why. Window name, control name.
struct Ausnahme {
    const char* fenster;
    const char* steuerelement;
    const char* grund;
};
const Ausnahme Ausnahmen[] = {
    // None today: a control added here needs its reason.
    {"", "", ""},
};

bool IstAusnahme(const QString& fenster, const QString& name)
{
    for (const Ausnahme& a : Ausnahmen)
        if (*a.steuerelement && fenster == QLatin1String(a.fenster) && name == QLatin1String(a.steuerelement))
            return true;
    return false;
}

// The text a control shows: a button drops a single "&" (it marks the shortcut letter)
// and shows "&&" as one.
QString Sichtbar(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Where a control draws its text (pixels), or an empty rectangle for a control this test
// does not measure.
QRect TextFeld(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->textFormat() == Qt::RichText || l->wordWrap() || !l->pixmap().isNull())
            return {};
        const int m = l->margin();
        return l->contentsRect().adjusted(m, m, -m, -m);
    }
    if (auto* k = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton o;
        o.initFrom(k);
        o.text = k->text();
        return k->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, k);
    }
    if (auto* k = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(k);
        o.text = k->text();
        return k->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, k);
    }
    if (auto* k = qobject_cast<QPushButton*>(w)) {
        if (!k->icon().isNull())
            return {};
        QStyleOptionButton o;
        o.initFrom(k);
        o.text = k->text();
        return k->style()->subElementRect(QStyle::SE_PushButtonContents, &o, k);
    }
    return {};
}

QString Text(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* k = qobject_cast<QAbstractButton*>(w))
        return Sichtbar(k->text());
    return {};
}

// A control is shown when it and every parent up to the window are not hidden.
bool Gezeigt(QWidget* w, QWidget* fenster)
{
    for (QWidget* p = w; p && p != fenster; p = p->parentWidget())
        if (p->isHidden())
            return false;
    return true;
}

class TextPasst : public ruxtest::LaneTest, public ::testing::WithParamInterface<Aufloesung> {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        ruxtest::DemoLaneFensterAufbauen(GetParam().breite, GetParam().hoehe);
    }

    void TearDown() override
    {
        for (const char* name : {"Netzwerk", "Programm", "frmTrefferDarstellung", "frmPreisschiessenEinstellung",
                                 "frmSchussZaehler", "frmDemoAnzeigen"})
            if (Fenster::IsLoaded(QString::fromLatin1(name)))
                Fenster::Unload(QString::fromLatin1(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AnzeigeLayout = {};
        LinienEinstellungen = {};
        Anzeige().azUmschalten();
        LaneTest::TearDown();
    }

    // The widest values: a four-digit total, shot 150, a last Teiler of four digits.
    static void BreiteWerte()
    {
        AnzeigeForm& a = Anzeige();
        a.Nummer.Caption = QStringLiteral("150");
        a.Ringe.Caption = QStringLiteral("10.9");
        a.Anzahl.Caption = QStringLiteral("150");
        a.Summe.Caption = QStringLiteral("1043.5");
        a.DurchSchnitt.Caption = QStringLiteral("10.4");
        a.Rang.Caption = QStringLiteral(" 8.");
        a.LSchuss.Caption = QStringLiteral("10.9");
        a.LTeiler.Caption = QStringLiteral("1234.5");
        a.Rahmen_LSchuss.Visible = true;
        a.Rahmen_LTeiler.Visible = true;
        a.LSchuss.Visible = true;
        a.LTeiler.Visible = true;
        for (int i = 1; i <= 150; ++i) {
            a.Tabelle_Nummern.AddItem(QString::number(i) + QLatin1Char('.'));
            a.Tabelle_Ringe.AddItem(QStringLiteral("10.9"));
        }
        a.Abgleichen();
        TitelleisteForm& t = Titelleiste();
        t.Linie.Caption = QStringLiteral("Linie 1 - Ehrenscheibe Luftgewehr");
        t.Schuetze.Caption = QStringLiteral("Maximilian Mustermann-Schützenberger");
        t.Abgleichen();
    }

    // Every shown label and button of the window whose text is wider or higher than the
    // room it has.
    void Pruefen(QWidget* fenster, const QString& name)
    {
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            if (!Gezeigt(w, fenster) || geprueft_.count(w))
                continue;
            const QRect feld = TextFeld(w);
            const QString text = Text(w);
            if (feld.isEmpty() || text.trimmed().isEmpty())
                continue;
            geprueft_.insert(w);
            const QFontMetrics fm(w->font());
            int breite = 0;
            const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            for (const QString& z : zeilen)
                breite = std::max(breite, fm.horizontalAdvance(z));
            const int hoehe = fm.ascent() + fm.descent() + (static_cast<int>(zeilen.size()) - 1) * fm.lineSpacing();
            ++gezaehlt_;
            if ((breite > feld.width() || hoehe > feld.height() + 2) && !IstAusnahme(name, w->objectName()))
                ADD_FAILURE() << name.toStdString() << "." << w->objectName().toStdString() << " \""
                              << text.toStdString() << "\" needs " << breite << " x " << hoehe << " px, has "
                              << feld.width() << " x " << feld.height();
        }
    }

    std::set<QWidget*> geprueft_;
    int gezaehlt_ = 0;
};

TEST_P(TextPasst, TheMainWindowsShowEveryTextWhole)
{
    BreiteWerte();
    Pruefen(&Anzeige(), QStringLiteral("Anzeige"));
    Pruefen(&Titelleiste(), QStringLiteral("Titelleiste"));
    Pruefen(&Bedienfeld().Fenster(), QStringLiteral("Bedienfeld"));
    Pruefen(&Scheibe().Fenster(), QStringLiteral("Scheibe"));
    EXPECT_GT(gezaehlt_, 20);
}

TEST_P(TextPasst, EveryTabOfTheSettingsShowsItsTextsWhole)
{
    NetzwerkForm& f = Netzwerk();
    platform::LetQueueRun();
    f.show();
    auto* kartei = f.findChild<SystemKarteiWidget*>(QStringLiteral("SystemKartei"));
    ASSERT_NE(kartei, nullptr);
    for (int n = 0; n < kartei->Tabs(); ++n) {
        kartei->setTab(n);
        Pruefen(&f, QStringLiteral("Netzwerk"));
    }
    EXPECT_GT(gezaehlt_, 100);
}

TEST_P(TextPasst, TheProgrammeSelectionAndTheMainMenuShowTheirTextsWhole)
{
    Pruefen(&Programm().Fenster(), QStringLiteral("Programm"));
    Pruefen(&Menu(), QStringLiteral("Menu"));
    EXPECT_GT(gezaehlt_, 20);
}

INSTANTIATE_TEST_SUITE_P(Bildschirme, TextPasst,
                         ::testing::Values(Aufloesung{"Screen1024x768", 1024, 768},
                                           Aufloesung{"Screen1280x1024", 1280, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
