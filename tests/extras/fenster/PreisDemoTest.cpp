// The demo lane's prize shooting (demo/preis): its settings file offers exactly the
// competitions below, each with its caption on the competition button and the choice box,
// and each loads its own definition, target and weapon without a notice.
#include "extras/PreisTestHilfe.h"

#include "support/Hinweise.h"

#include <QDir>
#include <QFile>
#include <set>

using namespace rux;

namespace {

// Runs the ordinary reading and loading code on copies of the delivered demo files, so a change to
// those files is tested without touching them.
class PreisDemo : public ruxtest::PreisTest {
protected:
    // The base class sets up first, then the files are copied into its folder. QFile::copy does
    // not overwrite, so a name already present there fails the assertion, and gtest then skips the
    // test body.
    void SetUp() override
    {
        PreisTest::SetUp();
        const QDir demo(QStringLiteral(RUX_SOURCE_DIR "/demo/preis"));
        for (const QString& name : demo.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(demo.filePath(name), tmp.file(name))) << name.toStdString();
    }
};

// What the demo files must yield for one competition. The texts are UTF-8 because of names such as
// Glücksscheibe.
struct DemoWettbewerb {
    const char* name;
    int slot;
    const char* bezeichnung;  // UTF-8
    bool angehakt;
    // Expected for SchussZahl and GesamtSchussZahl alike.
    int schuesse;
    const char* scheibe;
    const char* waffe;
};

void PrintTo(const DemoWettbewerb& f, std::ostream* os)
{
    *os << f.name;
}

// Both tests below read this table, so a competition added to demo/preis needs a row here, and one
// removed must lose its row.
const DemoWettbewerb kDemo[] = {
    {"Ehrenscheibe", 1, "Ehrenscheibe Luftgewehr", true, 5, "Luftgewehr 10 m", "Luftgewehr"},
    {"Gluecksscheibe", 2, "Glücksscheibe", true, 3, "Luftgewehr 10 m", "Luftgewehr"},
    {"Meisterscheibe", 3, "Meisterscheibe Luftpistole", false, 10, "Luftpistole 10 m", "Luftpistole"},
};

TEST_F(PreisDemo, TheSettingsFileNamesExactlyTheDemoCompetitions)
{
    // Reads the file's content without touching buttons or boxes. Comparing sets of slots reports
    // a missing competition as well as an extra one.
    const PreisIniInhalt ini = PreisIniAuslesen(PreisIniDatei(false));
    std::set<int> benannt;
    for (int i = 1; i <= 30; ++i)
        if (!ini.W[static_cast<std::size_t>(i)].Bezeichnung.isEmpty())
            benannt.insert(i);
    std::set<int> erwartet;
    for (const DemoWettbewerb& w : kDemo)
        erwartet.insert(w.slot);
    EXPECT_EQ(benannt, erwartet);
    EXPECT_EQ(ini.Preselection, 0) << "the choice waits for the shooter";
}

// Joins the copied demo files with one row of kDemo for each run.
class PreisDemoWettbewerb : public PreisDemo, public ::testing::WithParamInterface<DemoWettbewerb> {};

TEST_P(PreisDemoWettbewerb, ItsButtonCarriesItsNameAndItsDefinitionLoads)
{
    const DemoWettbewerb& w = GetParam();
    PreisIniLesen();
    const QString bezeichnung = QString::fromUtf8(w.bezeichnung);
    QPushButton* knopf = ruxtest::WettbewerbKnopf(w.slot);
    QCheckBox* kasten = ruxtest::WahlKasten(w.slot);
    EXPECT_EQ(knopf->text(), bezeichnung);
    EXPECT_TRUE(knopf->isEnabled());
    // sizeHint is the width the button would need for its caption; if it is larger than the real
    // width, the text would be cut off.
    EXPECT_LE(knopf->sizeHint().width(), knopf->width()) << "the whole name shows on the button";
    EXPECT_EQ(kasten->text(), bezeichnung);
    EXPECT_LE(kasten->sizeHint().width(), kasten->width()) << "the whole name shows beside the box";
    EXPECT_TRUE(kasten->isVisibleTo(&frmPreisWCheck()));
    EXPECT_EQ(kasten->isChecked(), w.angehakt);

    // Counted before loading, as the counter may already stand above 0. An unchanged number means
    // that loading raised no notice.
    const int hinweiseVorher = ruxtest::GezeigteHinweise();
    PreisDefinitionLaden(static_cast<int16_t>(w.slot));
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweiseVorher) << "no definition, target or weapon file is missing";
    EXPECT_EQ(DefGanz(AktWettbewerb.SchussZahl), w.schuesse);
    EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), w.schuesse);
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QString::fromUtf8(w.scheibe));
    EXPECT_EQ(DefText(AktWaffe.Bezeichnung), QString::fromUtf8(w.waffe));

    // Started, the competition takes the button's caption as its name.
    PreisWettbewerbStarten(static_cast<int16_t>(w.slot));
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), bezeichnung);
    EXPECT_EQ(PreisWettbewerbNr, w.slot);
}

// One test for each row; the name column must be unique and free of spaces, as it becomes part of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Demo, PreisDemoWettbewerb, ::testing::ValuesIn(kDemo),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
