// A lane started without its settings file (missing, or empty) runs on the zero values of
// every setting ("Linie 0") and stores no shot: the start-up says so, with a diagnosis line
// naming the program folder and, once the start-up is complete, a notice. A lane with its
// settings file says nothing of the kind.
#include "config/StartTestHilfe.h"

#include "lang/Sprache.h"

#include <QMetaObject>

using namespace rux;

namespace {

struct EinstellungsFall {
    const char* name;
    bool entfernen;       // rux.ini removed
    bool leeren;          // rux.ini emptied
    bool meldet;          // the start-up reports the missing settings
};

class StartOhneEinstellungen : public ruxtest::StartOrdner,
                               public ::testing::WithParamInterface<EinstellungsFall> {};

TEST_P(StartOhneEinstellungen, MeldetDenOrdnerImLogUndMitEinemHinweis)
{
    const EinstellungsFall fall = GetParam();
    const QString ini = tmp.file(QStringLiteral("rux.ini"));
    if (fall.entfernen) {
        ASSERT_TRUE(QFile::remove(ini));
    }
    if (fall.leeren) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    QStringList hinweise;
    const QMetaObject::Connection c = QObject::connect(
        &Hinweis(), &HinweisModul::HinweisAngefordert,
        [&](const QString& text, int, const QString&, int, int) { hinweise << text; });
    const int nummerVorher = Diagnose().LaufendeNummer();

    Main();
    const QStringList& alle = Diagnose().Zeilen;
    const QStringList log = alle.mid(alle.size() - std::min<qsizetype>(alle.size(), Diagnose().LaufendeNummer() - nummerVorher));
    const auto nenntDenOrdner = [&](const QString& z) { return z.contains(QStringLiteral("rux.ini")) && z.contains(tmp.path()); };
    const bool imLog = std::any_of(log.begin(), log.end(), nenntDenOrdner);
    tmrInitProg_Timer();
    ASSERT_TRUE(StartAbgeschlossen());
    QObject::disconnect(c);
    const bool hinweis = std::any_of(hinweise.begin(), hinweise.end(), nenntDenOrdner);

    EXPECT_EQ(imLog, fall.meldet) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(hinweis, fall.meldet) << hinweise.join(QLatin1Char('\n')).toStdString();
    // Otherwise the lane behaves as before: without settings every setting stays zero.
    EXPECT_EQ(LinienEinstellungen.LinienNummer, fall.meldet ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Einstellungen, StartOhneEinstellungen,
                         ::testing::Values(EinstellungsFall{"RuxIniFehlt", true, false, true},
                                           EinstellungsFall{"RuxIniLeer", false, true, true},
                                           EinstellungsFall{"RuxIniDa", false, false, false}),
                         [](const ::testing::TestParamInfo<EinstellungsFall>& i) { return std::string(i.param.name); });

} // namespace
