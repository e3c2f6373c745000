#pragma once
// Fixture of the programme-selection tests: the main menu's fixture (temporary program
// folder, German texts, cleared records, no real port, a watchdog on every wait) with a
// small definition library in the program folder: competitions, targets, weapons and
// classes in mixed letter case, a class-list file and one competition file that cannot be
// read.
#include "support/StatusLogZaehler.h"
#include "config/DefTestHilfe.h"
#include "shots/MenuTestHilfe.h"
#include "support/Elemente.h"

#include "devices/KX90PC.h"
#include "extras/fenster/frmProjektor.h"
#include "network/NetzwerkAbfrage.h"
#include "programme/fenster/Programm.h"
#include "programme/ProgrammRegeln.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace ruxtest {

using Paare = QList<QPair<QString, QString>>;

// The pairs of a competition file; the choice fields as given.
struct WettbewerbsDatei {
    QString name = QStringLiteral("Luftgewehr 60");
    QString kennung = QStringLiteral("110");
    QString schussZahl = QStringLiteral("60");
    QString probe = QStringLiteral("99");
    QString zeit = QStringLiteral("75");
    QString wertung = QStringLiteral("1");
    QString position = QStringLiteral("1");
    QString serie = QStringLiteral("10");
    QString waffe = QStringLiteral("0_hw_lg.def");
    QString scheibe = QStringLiteral("0_HS_LG10.DEF");
    QStringList zeiten = {QStringLiteral("75")};
    QStringList schuesse = {QStringLiteral("60"), QStringLiteral("40")};
    QStringList positionen = {};
    QStringList serien = {QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                          QStringLiteral("8")};

    QByteArray bytes() const
    {
        Paare p = {{"Bezeichnung", name}, {"KennNummer", kennung}, {"RegelNummer", "1.10"}, {"WertungsRadius", "-1"},
                   {"MaxDurchmesser", "4550"}, {"MinDurchmesser", "50"}, {"SchussZahl", schussZahl},
                   {"ProbeSchuesse", probe}, {"SchiessZeit", zeit}, {"ProbeZeit", "15"}, {"Wertung", wertung},
                   {"SchiessPosition", position}, {"Serienlaenge", serie}, {"DateiWaffe", waffe},
                   {"DateiScheibe", scheibe}};
        auto feld = [&](const char* anzahl, const char* praefix, const QStringList& werte) {
            p << qMakePair(QString::fromLatin1(anzahl), QString::number(werte.size()));
            for (int i = 0; i < 4; ++i)
                p << qMakePair(QString::fromLatin1(praefix) + QString::number(i + 1), i < werte.size() ? werte[i] : QString());
        };
        feld("ZeitenAnzahl", "Zeit", zeiten);
        feld("SchussAnzahl", "SchussZahlen", schuesse);
        feld("PositionsAnzahl", "Position", positionen);
        feld("SerienAnzahl", "Serien", serien);
        p << qMakePair(QStringLiteral("Datei"), QStringLiteral("x.def"));
        return SeqDatei(p);
    }
};

// 23 pairs of a ring target of kind art.
inline QByteArray ScheibenDatei(const QString& name, const QString& art, const QString& band = QStringLiteral("2"))
{
    return SeqDatei({{"Bezeichnung", name}, {"ScheibenArt", art}, {"KennNummer", "1"}, {"AussenRadius", "2275"},
                     {"SpiegelRadius", "1525"}, {"ZehnerRadius", "25"}, {"ZehnerRingStyle", "0"},
                     {"InnenZehnerRadius", "0"}, {"InnenZehnerRingStyle", "0"}, {"InnenKreuzRadius", "0"},
                     {"InnenKreuzWinkel", "0"}, {"VorhalteSpiegelRadius", "0"}, {"VorhalteAbstand", "0"},
                     {"Ringbreite", "250"}, {"RingMin", "1"}, {"RingMax", "8"}, {"RingAnzahl", "10"},
                     {"RingNummerWinkel", "0"}, {"KartonBreite", "17000"}, {"KartonHoehe", "17000"},
                     {"Probe", "-1"}, {"BandVorschub", band}, {"DateiName", ""}});
}

inline QByteArray WaffenDatei(const QString& name, const QString& mikrofon = QStringLiteral("1"))
{
    return SeqDatei({{"Bezeichnung", name}, {"KennNummer", "7"}, {"AnzeigeRadius", "225"}, {"Durchmesser", "450"},
                     {"Kaliber", "4.5"}, {"MikrofonEinstellung", mikrofon}});
}

inline QByteArray KlassenDatei(const QString& name, const QString& kennung)
{
    return SeqDatei({{"Bezeichnung", name}, {"KennNummer", kennung}, {"RegelNummer", "1"}, {"KlassenNummer", "1"},
                     {"AlterMin", "0"}, {"AlterMax", "99"}});
}

class ProgrammFixture : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StatusLogZaehlen();
        auto& E = rux::LinienEinstellungen;
        E.SprachNr = 0;
        E.LinienNummer = 3;
        E.ErgMax = 9;
        E.SpeicherNummer = 4;
        E.Rechnerfunktion = 2;
        E.Papiervorschub = 1;
        E.Papiervorschub_Aktiv = 1;
        E.ShutDownTaste = 1;
        // The menu's clock tick would show "time over" whenever a test lets the queue run
        // for half a second (a loaded machine does); these tests are about applying.
        rux::Menu().ZeitKontrolle.stop();
        Bibliothek();
    }

    void TearDown() override
    {
        rux::Programm().tmrInitProg.stop();
        // The menu outlives the test: its clock runs again for the tests after this one.
        rux::Menu().ZeitKontrolle.start();
        MenuFixture::TearDown();
    }

    // The definition library of the program folder.
    void Bibliothek()
    {
        WettbewerbsDatei lg;
        tmp.write(QStringLiteral("0_HD_LG60.DEF"), lg.bytes());
        WettbewerbsDatei lp;
        lp.name = QStringLiteral("Luftpistole 40");
        lp.kennung = QStringLiteral("120 #KL#0_klassen.ini#KL# #AK#Junioren#AK#");
        lp.schussZahl = QStringLiteral("40");
        lp.wertung = QStringLiteral("0");
        lp.waffe = QStringLiteral("0_HW_LP.DEF");
        lp.scheibe = QStringLiteral("0_hs_lp10.def");
        lp.serien = {};
        lp.positionen = {QStringLiteral("stehend")};
        tmp.write(QStringLiteral("0_hd_lp40.def"), lp.bytes());
        // Ends after its first pair.
        tmp.write(QStringLiteral("0_HD_Kaputt.DEF"), "\"Bezeichnung\"\r\n\"Kaputt\"\r\n");
        tmp.write(QStringLiteral("0_HS_LG10.DEF"), ScheibenDatei(QStringLiteral("LG 10m"), QStringLiteral("0")));
        tmp.write(QStringLiteral("0_hs_lp10.def"), ScheibenDatei(QStringLiteral("LP 10m"), QStringLiteral("5")));
        tmp.write(QStringLiteral("0_HW_LG.DEF"), WaffenDatei(QStringLiteral("Luftgewehr")));
        tmp.write(QStringLiteral("0_HW_LG2.DEF"), WaffenDatei(QStringLiteral("LUFTGEWEHR")));
        tmp.write(QStringLiteral("0_HW_LP.DEF"), WaffenDatei(QStringLiteral("Luftpistole")));
        tmp.write(QStringLiteral("0_HK_Herren.DEF"), KlassenDatei(QStringLiteral("Herren"), QStringLiteral("10")));
        tmp.write(QStringLiteral("0_hk_damen.def"), KlassenDatei(QStringLiteral("Damen"), QStringLiteral("11")));
        // The class list of the pistol competition: three sections, the second without a file.
        tmp.write(QStringLiteral("0_KLASSEN.INI"),
                  "[Einstellung]\r\nAnzahl=3\r\n[1]\r\nDatei=K_Jugend.DEF\r\n[2]\r\n[3]\r\nDatei=K_Junioren.DEF\r\n");
        tmp.write(QStringLiteral("K_Jugend.DEF"), KlassenDatei(QStringLiteral("Jugend"), QStringLiteral("20")));
        tmp.write(QStringLiteral("K_Junioren.DEF"), KlassenDatei(QStringLiteral("Junioren"), QStringLiteral("21")));
        // Another language's files are not listed.
        tmp.write(QStringLiteral("1_HD_LG60.DEF"), lg.bytes());
    }

    // The window, loaded with its load steps.
    static rux::ProgrammFenster& Laden() { return rux::Programm().Fenster(); }
    static rux::ProgrammFenster* Fenster() { return rux::Programm().Geladen(); }

    template <class W = QWidget>
    static W* E(const char* name)
    {
        return Element<W>(Fenster(), name);
    }
    static QComboBox* Liste(const char* name) { return E<QComboBox>(name); }
    static QStringList Texte(const char* name)
    {
        QStringList t;
        QComboBox* l = Liste(name);
        for (int i = 0; i < l->count(); ++i)
            t << l->itemText(i);
        return t;
    }

    // Answers the programme-change question once it is shown: 1 OK, 2 cancel, 0 its timer.
    // (The apply lets the queue run before it asks, so the answer must wait for it.)
    static void FrageBeantworten(int antwort, std::function<void()> vorher = {})
    {
        auto* t = new QTimer(qApp);
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, t, [t, antwort, vorher] {
            if (!rux::Hinweis().IsLoaded() || rux::Hinweis().HinweisMeldung != 10)
                return;
            t->stop();
            t->deleteLater();
            if (vorher)
                vorher();
            HinweisBeantworten(antwort);
        });
        t->start();
    }

    // A group folder for the turning-target group, and the lane's role in it.
    void GruppenOrdner(uint8_t rechnerfunktion)
    {
        QDir(tmp.path()).mkdir(QStringLiteral("qv"));
        rux::LinienEinstellungen.QVGruppenVerz_Aktiv = tmp.file(QStringLiteral("qv"));
        rux::LinienEinstellungen.Rechnerfunktion = rechnerfunktion;
        rux::AktScheibe.ScheibenArt = 4;
        // The programme's target is the group's turning target.
        tmp.write(QStringLiteral("0_HS_LG10.DEF"), ScheibenDatei(QStringLiteral("LG 10m"), QStringLiteral("4")));
    }

    // A left click on a check box's box (a click on the blank right of its text does
    // nothing).
    static void Ankreuzen(QCheckBox* k) { QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(6, k->height() / 2)); }

    // Stored shots in the sighting copy.
    static void GespeicherteSchuesse()
    {
        rux::ProbeDaten.Index = 2;
        rux::ProbeDaten.Anzahl = 3;
    }
};

} // namespace ruxtest
