// The answers of a message box asked by the lane's logic, without a window side.
#include "hitlink/MsgBox.h"

#include <gtest/gtest.h>

namespace {

using namespace rux;

// Asks for message boxes while no window is attached and checks which button comes back. MsgBox
// consults two global hooks, MsgBoxAntwort and MsgBoxAnzeige; the fixture saves and empties both
// before each test and puts them back afterwards. The parameterised test covers the answers
// without hooks, the last test the order in which the hooks are asked.
struct Fall {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    int knoepfe;
    int antwort;
};

class MsgBoxOhneFenster : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        antwort_ = MsgBoxAntwort;
        anzeige_ = MsgBoxAnzeige;
        MsgBoxAntwort = nullptr;
        MsgBoxAnzeige = nullptr;
    }
    void TearDown() override
    {
        MsgBoxAntwort = antwort_;
        MsgBoxAnzeige = anzeige_;
    }

private:
    std::function<int(const MsgBoxAufruf&)> antwort_;
    std::function<int(const MsgBoxAufruf&)> anzeige_;
};

TEST_P(MsgBoxOhneFenster, AnswersWhatAClosedBoxWouldAnswer)
{
    EXPECT_EQ(MsgBox(QStringLiteral("Text"), GetParam().knoepfe, QStringLiteral("Titel")), GetParam().antwort);
}

// The added icon flags must not change the answer: OkOnly gives vbOK with and without
// vbExclamation.
INSTANTIATE_TEST_SUITE_P(Knoepfe, MsgBoxOhneFenster,
                         ::testing::Values(Fall{"OkOnly", vbOKOnly, vbOK},
                                           Fall{"OkOnlyExclamation", vbOKOnly + vbExclamation, vbOK},
                                           Fall{"YesNo", vbYesNo + vbQuestion, vbNo},
                                           Fall{"RetryCancel", vbRetryCancel | vbExclamation, vbCancel}),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// Runs without a parameter, so GetParam() must not be called here.
TEST_F(MsgBoxOhneFenster, TheTestsAnswerComesBeforeTheWindowSide)
{
    MsgBoxAufruf gesehen;
    MsgBoxAnzeige = [](const MsgBoxAufruf&) { return vbNo; };
    EXPECT_EQ(MsgBox(QStringLiteral("Frage?"), vbYesNo, QStringLiteral("T")), vbNo);
    MsgBoxAntwort = [&gesehen](const MsgBoxAufruf& a) {
        gesehen = a;
        return vbYes;
    };
    EXPECT_EQ(MsgBox(QStringLiteral("Frage?"), vbYesNo, QStringLiteral("T")), vbYes);
    EXPECT_EQ(gesehen.Text, QStringLiteral("Frage?"));
    EXPECT_EQ(gesehen.Knoepfe, vbYesNo);
    EXPECT_EQ(gesehen.Titel, QStringLiteral("T"));
}

} // namespace
