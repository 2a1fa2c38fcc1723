#include "composer/close_protocol.h"
#include "unit/composer/scripted_questions.h"
#include "unit/composer/session_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TRequest = TCloseProtocol::TRequest;
using TGate = TCloseProtocol::TGate;

const TComposerSession::TWindowLayout kNoLayout{[](TrsPropSaver&) {}, [](TrsPropSaver&) {}};

enum class Letter { Sent, Removed, Kept };

struct CloseCase {
    const char* name;
    bool treeChanged;
    TRequest request;
    std::vector<std::string> answers;
    bool saveFails; // the trees folder is gone once the file is chosen
    bool closes;
    bool forced;
    bool treeSaved;
    bool settingsWritten;
    Letter letter;
};

} // namespace

// Every way an ordinary close can end, with the answers a user gives, a failed save and a forced
// end in the middle: whether the close goes ahead, and which of the tree, the settings file and
// the letter were written. The output target names a stale letter in the caller's folder.
TEST(CloseProtocol, EveryAnswerEndsTheCloseAsAsked)
{
    const TRequest exit = TRequest::Other;
    const TRequest button = TRequest::CloseButton;
    const std::vector<CloseCase> cases = {
        {"unchanged, Exit", false, exit, {}, false, true, false, false, true, Letter::Removed},
        {"unchanged, Close button", false, button, {}, false, true, false, false, true, Letter::Sent},
        {"No", true, exit, {"no"}, false, true, false, false, true, Letter::Removed},
        {"No at the Close button", true, button, {"no"}, false, true, false, false, true, Letter::Sent},
        {"Cancel", true, button, {"cancel"}, false, false, false, false, false, Letter::Kept},
        {"Yes, saved over its own file", true, button, {"yes", "Letter.dat"}, false, true, false, true, true, Letter::Sent},
        {"Yes, another file, not replaced", true, exit, {"yes", "Another.dat", "no"}, false, false, false, false, false,
         Letter::Kept},
        {"Yes, save dialog cancelled", true, exit, {"yes", "cancel"}, false, false, false, false, false, Letter::Kept},
        {"failed save, Stay", true, button, {"yes", "Letter.dat", "no"}, true, false, false, false, false, Letter::Kept},
        {"failed save, Quit without saving", true, button, {"yes", "Letter.dat", "yes"}, true, true, false, false, true,
         Letter::Sent},
        {"forced end at the save question", true, button, {"forced"}, false, false, true, false, false, Letter::Kept},
        {"forced end at the save dialog", true, button, {"yes", "forced"}, false, false, true, false, false, Letter::Kept},
        {"forced end at Quit or Stay", true, exit, {"yes", "Letter.dat", "forced"}, true, false, true, false, false,
         Letter::Kept},
    };
    for (const CloseCase& row : cases) {
        SCOPED_TRACE(row.name);
        SessionSetUp s;
        TComposerSession& session = *s.session;
        const std::string letter = s.data.Write("caller/out.txt", "stale");
        session.SetOutputTarget("out.txt");
        session.FinishStartUp();
        if (row.treeChanged) {
            s.tree.AddGroupNode(nullptr, "Typed");
            session.MarkTreeChanged();
        }
        session.UpdateResultText();
        TCloseProtocol closing(session);
        EXPECT_EQ(closing.Gate(), TGate::Prepare);

        std::vector<TGate> gatesWhileAsking;
        ScriptedQuestions ask(row.answers, [&closing] { closing.Force(); });
        if (row.saveFails)
            ask.onFileChosen = [&] { fs::remove_all(s.folders.TreesFolder); };
        const bool closes = closing.PrepareExit(row.request, ask, kNoLayout, stdout, stderr);

        EXPECT_TRUE(ask.AllAnswered());
        EXPECT_EQ(closes, row.closes);
        EXPECT_EQ(closing.Forced(), row.forced);
        EXPECT_EQ(closing.Decided(), row.closes || row.forced);
        EXPECT_EQ(closing.Gate(), row.closes || row.forced ? TGate::Allow : TGate::Prepare);
        EXPECT_EQ(!row.saveFails && s.Tree("Letter.dat").find("Typed") != std::string::npos, row.treeSaved);
        EXPECT_EQ(fs::exists(s.data / "Quillmix.ini"), row.settingsWritten);
        switch (row.letter) {
        case Letter::Sent:
            EXPECT_TRUE(fs::exists(letter));
            EXPECT_NE(TempFolder::Read(letter), "stale");
            EXPECT_EQ(session.OutputTarget(), "");
            break;
        case Letter::Removed:
            EXPECT_FALSE(fs::exists(letter));
            EXPECT_EQ(session.OutputTarget(), "");
            break;
        case Letter::Kept:
            // A later close still has the target: the letter may still leave through it.
            EXPECT_EQ(TempFolder::Read(letter), "stale");
            EXPECT_EQ(session.OutputTarget(), "out.txt");
            break;
        }
        EXPECT_EQ(session.TreeChanged(), row.treeChanged && !row.treeSaved);
    }
}

// While the save question is open the close is being prepared: another close request waits; the
// user who stays may close again later, and is asked again.
TEST(CloseProtocol, AQuestionHoldsOtherClosesAndStayingAsksAgainLater)
{
    SessionSetUp s;
    s.session->MarkTreeChanged();
    TCloseProtocol closing(*s.session);
    struct GateProbe : ScriptedQuestions {
        using ScriptedQuestions::ScriptedQuestions;
        TAnswer YesNoCancel(const std::string& question) override
        {
            gate = closing->Gate();
            return ScriptedQuestions::YesNoCancel(question);
        }
        const TCloseProtocol* closing = nullptr;
        TGate gate = TGate::Prepare;
    } ask({"cancel", "no"});
    ask.closing = &closing;
    EXPECT_FALSE(closing.PrepareExit(TRequest::Other, ask, kNoLayout, stdout, stderr));
    EXPECT_EQ(ask.gate, TGate::Busy);
    EXPECT_TRUE(closing.PrepareExit(TRequest::Other, ask, kNoLayout, stdout, stderr));
    EXPECT_EQ(ask.asked.size(), 2u);
    EXPECT_TRUE(closing.Decided());
}

// A forced end before any close writes nothing and lets the window go at once.
TEST(CloseProtocol, AForcedEndWritesNothing)
{
    SessionSetUp s;
    const std::string letter = s.data.Write("caller/out.txt", "stale");
    s.session->SetOutputTarget("out.txt");
    s.session->MarkTreeChanged();
    TCloseProtocol closing(*s.session);
    closing.Force();
    EXPECT_EQ(closing.Gate(), TGate::Allow);
    EXPECT_TRUE(closing.Decided());
    EXPECT_EQ(TempFolder::Read(letter), "stale");
    EXPECT_FALSE(fs::exists(s.data / "Quillmix.ini"));
}

// A failure while the exit is prepared (it reaches the window's error box) leaves the close to be
// asked for again, instead of one that waits for ever.
TEST(CloseProtocol, AFailureWhilePreparingLeavesTheCloseOpen)
{
    SessionSetUp s;
    s.session->MarkTreeChanged();
    TCloseProtocol closing(*s.session);
    struct Failing : ScriptedQuestions {
        using ScriptedQuestions::ScriptedQuestions;
        TAnswer YesNoCancel(const std::string&) override { throw std::runtime_error("no answer"); }
    } ask(std::vector<std::string>{});
    EXPECT_THROW(closing.PrepareExit(TRequest::Other, ask, kNoLayout, stdout, stderr), std::runtime_error);
    EXPECT_EQ(closing.Gate(), TGate::Prepare);
    EXPECT_FALSE(closing.Decided());
}
