// The privacy-policy window as shipped: the close at creation once accepted,
// the one GET with its outcomes (text, offline, server error, silence), the
// paragraph split and the sliding run of active paragraphs driven by touches,
// the two ways out (acceptance and the back key), the launcher and the
// marker helpers.

#include "game/services/privacy_policy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/services/privacy_policy_window.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/base/json_fields.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/threads/event_wait_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tester.h"
#include "engine/web/web_answers.h"
#include "game/data/distributed_prefs.h"
#include "game/services/policy_launcher.h"
#include "game/services/privacy_policy_settings.h"
#include "game/services/stoppable_scroll.h"
#include "tests/engine/web/loopback_server.h"

namespace {

using engine::GameObject;
using engine::Ref;
using Vexmo::Other::Info::PolicyLauncher;
using Vexmo::Other::Info::PrivacyPolicy;
using Vexmo::Other::Info::PrivacyPolicySettings;
using Vexmo::Other::Info::StoppableScroll;

// Holds an integer: an accepted window stores 1 here, while a missing key or a 0 reads as not
// accepted.
constexpr const char* kMarker = PrivacyPolicy::kAcceptedKey;

// Registers the window's template without a scene, so each test instantiates its own window. The
// resolution is fixed because the sliding tests drag in screen pixels and compare positions in
// canvas space.
class PrivacyPolicyTest : public ::testing::Test {
protected:
    PrivacyPolicyTest() {
        // Must come before the rest of the set-up, as it also resets Screen, whose resolution is
        // set on the next line.
        Reset();
        engine::Screen::SetResolution(1280, 720);
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        content::RegisterPrivacyPolicyWindow();
        url = PrivacyPolicySettings::Load().url;
        // The vectors keep the values in the order raised, so comparing with {true} checks at once
        // that the event came exactly once and what it carried.
        PrivacyPolicy::onClosed.Add(closes, [this](bool accepted) { closes.push_back(accepted); });
        PrivacyPolicy::onShow.Add(shows, [this](bool shown) { shows.push_back(shown); });
    }
    ~PrivacyPolicyTest() override {
        engine::Resources::ClearRegistrations();
        Reset();
    }
    static void Reset() {
        PrivacyPolicy::ResetForTesting();
        engine::WebAnswers::ResetForTesting();
        engine::Prefs::ResetForTesting();
        engine::Application::ResetForTesting();
        engine::Screen::ResetForTesting();
    }

    // A window that closed itself at creation has no live component left to
    // ask: its event system is then found by name, detached.
    GameObject& MakeWindowObject() {
        GameObject& made =
            engine::Instantiate(*engine::Resources::LoadTemplate(content::kPrivacyPolicyWindowTemplate));
        window = made.GetComponent<PrivacyPolicy>();
        events = window ? window->eventSystem.Get() : GameObject::Find("EventSystem");
        return made;
    }
    // Only for a window that survives its creation: with the marker already stored there is no
    // component left to dereference, so such a test has to use MakeWindowObject.
    PrivacyPolicy& MakeWindow() {
        MakeWindowObject();
        return *window;
    }
    // The paragraphs' texts, in order.
    [[nodiscard]] std::vector<std::string> Texts() const {
        // Takes every paragraph, active or not: after Numbered(10) it gives ten texts although
        // only four are shown.
        std::vector<std::string> texts;
        for (const Ref<engine::RectTransform>& paragraph : window->Paragraphs())
            texts.push_back(paragraph->GetComponent<engine::Text>()->text);
        return texts;
    }
    [[nodiscard]] std::vector<bool> Active() const {
        std::vector<bool> active;
        for (const Ref<engine::RectTransform>& paragraph : window->Paragraphs())
            active.push_back(paragraph->gameObject().activeSelf());
        return active;
    }
    // Puts the separator only between paragraphs, so Numbered(3) holds two separators and splits
    // into exactly three pieces. A separator at the end would add an empty paragraph.
    [[nodiscard]] static std::string Numbered(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (i > 0) text += "\r\n\r\n";
            text += "Paragraph " + std::to_string(i) +
                    " of the policy, long enough to wrap over a few lines of the view.";
        }
        return text;
    }
    // Counts one more than the separators and steps over the four characters of each, which
    // matches how ParseData splits. For "One.", two separators in a row and "Two." it finds them
    // at 4 and 8 and gives 3, the middle paragraph being empty.
    [[nodiscard]] static int BuiltInParagraphs() {
        const std::string text = engine::Resources::LoadText(PrivacyPolicy::kBuiltInTextPath)->text;
        int count = 1;
        for (std::size_t at = text.find("\r\n\r\n"); at != std::string::npos;
             at = text.find("\r\n\r\n", at + 4))
            ++count;
        return count;
    }

    // Declared first, so it is destroyed last and the references below are released while the
    // engine still exists.
    engine::Engine engine;
    std::string url;
    // A reference that turns false once its object is destroyed; the tests use this to see the
    // window go while the event system stays.
    Ref<PrivacyPolicy> window;
    Ref<GameObject> events;
    std::vector<bool> closes;
    std::vector<bool> shows;
};

// ---- accepted before ----

TEST_F(PrivacyPolicyTest, AnAcceptedPolicyClosesTheWindowInTheFrameOfEachEntry) {
    // The marker is looked at when the window is created and again in ShowPopup and Show. Only
    // Show also raises onShow, so its row alone expects a value there.
    enum class Entry { Created, ShowPopup, Show };
    struct Case {
        const char* name;
        Entry entry;
        std::vector<bool> shows;
    };
    const Case cases[] = {
        {"created", Entry::Created, {}}, {"ShowPopup", Entry::ShowPopup, {}}, {"Show", Entry::Show, {true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closes.clear();
        shows.clear();
        // The previous case left the marker at 1, which would close the next window at creation,
        // before ShowPopup or Show could be called on it.
        engine::Prefs::DeleteKey(kMarker);
        // A 7 also counts as accepted, and since closing writes 1, the later check can tell a
        // fresh write from the old value.
        if (c.entry == Entry::Created) engine::Prefs::SetInt(kMarker, 7);
        GameObject* made = &MakeWindowObject();
        if (c.entry != Entry::Created) {
            engine::Prefs::SetInt(kMarker, 7);
            if (c.entry == Entry::ShowPopup) window->ShowPopup();
            if (c.entry == Entry::Show) window->Show();
        }
        // Read after the close, so it checks only that the destruction in the next frame saves
        // nothing further.
        const int saves = engine::Prefs::SaveCount();
        EXPECT_EQ(closes, std::vector<bool>{true});
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(engine::Prefs::GetInt(kMarker), 1) << "the marker is written again";
        EXPECT_TRUE(made->IsPendingDestroy()) << "closed in this frame";
        engine.RunFrame();
        EXPECT_EQ(closes.size(), 1u) << "raised once";
        EXPECT_FALSE(window) << "the window is destroyed";
        ASSERT_TRUE(events) << "the event system stays";
        EXPECT_EQ(events->transform().parent(), nullptr);
        EXPECT_EQ(engine::Prefs::SaveCount(), saves);
        // The detached event system does not go with the window, so each case removes its own
        // before the next window brings another.
        engine::DestroyImmediate(*events.Get());
        EXPECT_TRUE(engine::WebAnswers::Sent().empty());
    }
}

// ---- showing ----

TEST_F(PrivacyPolicyTest, ShowDownloadsThePolicyOnceAndShowsItsParagraphs) {
    engine::WebAnswers::Answer(url, engine::WebAnswer::Text("First\r\n\r\nSecond", 200, 3));
    PrivacyPolicy& policy = MakeWindow();
    policy.Show();
    EXPECT_EQ(shows, std::vector<bool>{true});
    EXPECT_FALSE(policy.startButton->gameObject().activeSelf());
    EXPECT_FALSE(policy.initialTextObject->gameObject().activeSelf());
    EXPECT_TRUE(policy.progressBar->gameObject().activeSelf());
    // This call must not start another request; the count of one below proves it. onShow was
    // checked before it, so nothing here says whether that event is raised again.
    policy.Show();  // a second press while downloading
    engine.RunFrames(5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(policy.scroll->activeSelf());
    EXPECT_FALSE(policy.progressBar->gameObject().activeSelf());
    EXPECT_FALSE(policy.errorTextObject->gameObject().activeSelf());
    const std::vector<engine::SentWebRequest> sent = engine::WebAnswers::Sent();
    ASSERT_EQ(sent.size(), 1u) << "one GET, no separate check";
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].url, url);
    EXPECT_TRUE(closes.empty());
}

// The failures fall into two groups: no connection, which includes the time-out, and an answer
// with an error status. All of them end in the built-in text, and the body sent with the 404 is
// not shown.
TEST_F(PrivacyPolicyTest, AFailedDownloadShowsTheShippedTextWithItsErrorLine) {
    struct Case {
        const char* name;
        std::optional<engine::WebAnswer> answer;  // none: no row, an unknown host
        double waitSeconds;
        const char* errorLine;
    };
    const Case cases[] = {
        {"unknown host", std::nullopt, 0.2, "No internet connection."},
        {"connection refused", engine::WebAnswer::Error("Cannot connect to destination host", 2), 0.2,
         "No internet connection."},
        {"a silent server, past the time-out", engine::WebAnswer::Never(), 5.5, "No internet connection."},
        {"a server error", engine::WebAnswer::Text("<html>gone</html>", 404, 2), 0.2,
         "Unexpected error occurred."},
        {"a server fault", engine::WebAnswer::Text("", 500), 0.2, "Unexpected error occurred."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one sent request, so this has to empty the list of requests as
        // well as the answers.
        engine::WebAnswers::Clear();
        // Keeps the table from being empty in the unknown host case. The progress test below
        // registers no answer at all, and its request goes out as a real transfer.
        engine::WebAnswers::Answer("https://elsewhere.example/", engine::WebAnswer::Text("unused"));
        if (c.answer) engine::WebAnswers::Answer(url, *c.answer);
        PrivacyPolicy& policy = MakeWindow();
        policy.Show();
        // Steps of 0.05 seconds make about four frames for the quick failures and about 110 for
        // the silent server, whose 5.5 seconds lie past the time-out.
        engine.RunSeconds(c.waitSeconds, 0.05f);
        ASSERT_TRUE(policy.IsDoneGenerating());
        EXPECT_EQ(static_cast<int>(Texts().size()), BuiltInParagraphs());
        EXPECT_EQ(Texts()[0], "PRIVACY POLICY");
        EXPECT_TRUE(policy.errorTextObject->gameObject().activeSelf());
        EXPECT_EQ(policy.errorTextObject->text, c.errorLine);
        EXPECT_FALSE(policy.initialTextObject->gameObject().activeSelf());
        EXPECT_FALSE(policy.progressBar->gameObject().activeSelf());
        EXPECT_TRUE(policy.scroll->activeSelf());
        EXPECT_EQ(engine::WebAnswers::Sent().size(), 1u);
        engine::DestroyImmediate(policy.gameObject());
    }
}

// A body that arrives in two halves, over the network of the machine itself:
// the in-process answers deliver a body whole, so the progress between needs
// a real transfer. Frames are short so that waiting on the transfer thread
// stays far inside the window's time-out. The server sends nothing until the
// empty bar has been seen: a fast transfer thread would otherwise fill it
// before the first look.
TEST_F(PrivacyPolicyTest, TheProgressBarFollowsTheDownloadAsItArrivesInPieces) {
    const std::string body = "First half of the policy.\r\n\r\nSecond half of the policy.";
    // The body is 55 bytes, so half is 27: the 25 of the first paragraph and the first CR LF of
    // the separator. The cut falls inside the separator, and the split still comes out right
    // because paragraphs are made only once the whole body is there.
    const std::size_t half = body.size() / 2;
    engine::AutoResetEvent firstHalf{false};  // outlives the server, whose handler waits on it
    engine::testing::LoopbackServer server;
    // The handler uses body, half and firstHalf by reference, so all three are declared before the
    // server and outlive it. It gives up when ten seconds pass without the signal or when a write
    // fails.
    server.Route("/policy.txt", [&](const engine::testing::SeenRequest&, engine::testing::Reply& reply) {
        if (!firstHalf.WaitOne(10'000)) return;
        // The full length goes ahead of the first piece; the bar needs it to show 27 bytes as 27
        // of 55, about 0.49.
        if (!reply.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n"))
            return;
        if (!reply.Write(std::string_view(body).substr(0, half))) return;
        // Stops between the halves until Release below, so the half-filled bar stays still while
        // the test looks at it.
        server.HoldUntilReleased();
        (void)reply.Write(std::string_view(body).substr(half));
    });
    PrivacyPolicy& policy = MakeWindow();
    // Replaced before Show, which sends its request to the address the field holds at that time.
    policy.url = server.Url("/policy.txt");
    policy.Show();
    // Runs frames until the condition holds or ten seconds of real time pass. The last call to
    // done decides the result, so a condition met in the final frame still counts.
    const auto framesUntil = [&](const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            engine.RunFrame(0.0005f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    EXPECT_EQ(policy.progressBar->size(), 0.0f);
    firstHalf.Set();
    ASSERT_TRUE(framesUntil([&] { return policy.progressBar->size() > 0; }));
    EXPECT_FLOAT_EQ(policy.progressBar->size(), static_cast<float>(half) / static_cast<float>(body.size()));
    EXPECT_TRUE(policy.progressBar->gameObject().activeSelf());
    EXPECT_FALSE(policy.IsDoneGenerating());
    server.Release();
    ASSERT_TRUE(framesUntil([&] { return policy.IsDoneGenerating(); }));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"First half of the policy.", "Second half of the policy."}));
    EXPECT_FALSE(policy.progressBar->gameObject().activeSelf());
}

TEST_F(PrivacyPolicyTest, TheSilentServerIsStillWaitedForWithinTheTimeOut) {
    engine::WebAnswers::Answer(url, engine::WebAnswer::Never());
    PrivacyPolicy& policy = MakeWindow();
    policy.Show();
    // The two waits place the time-out between 4.5 and 5.5 seconds. Neither is meant to land on
    // the limit itself, where adding up steps of 0.05 could fall on either side.
    engine.RunSeconds(4.5, 0.05f);
    EXPECT_FALSE(policy.IsDoneGenerating());
    EXPECT_TRUE(policy.progressBar->gameObject().activeSelf());
    engine.RunSeconds(1.0, 0.05f);
    EXPECT_TRUE(policy.IsDoneGenerating());
}

// ---- the paragraphs ----

TEST_F(PrivacyPolicyTest, ParseDataSplitsOnlyAtBlankLinesWrittenAsCarriageReturnLineFeed) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> paragraphs;
    };
    const Case cases[] = {
        {"two paragraphs", "One.\r\n\r\nTwo.", {"One.", "Two."}},
        {"bare line feeds stay one paragraph", "One.\n\nTwo.", {"One.\n\nTwo."}},
        {"three empty lines give an empty paragraph", "One.\r\n\r\n\r\n\r\nTwo.", {"One.", "", "Two."}},
        {"a single line break stays inside", "One.\r\nStill one.", {"One.\r\nStill one."}},
        {"an empty text is one empty paragraph", "", {""}},
        {"a trailing separator ends with an empty paragraph", "One.\r\n\r\n", {"One.", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivacyPolicy& policy = MakeWindow();
        // Called directly, without Show, so the split is tested with no download. Generation is
        // complete when the call returns; no frame is needed.
        policy.ParseData(c.text);
        EXPECT_EQ(Texts(), c.paragraphs);
        EXPECT_TRUE(policy.IsDoneGenerating());
        engine::DestroyImmediate(policy.gameObject());
    }
}

TEST_F(PrivacyPolicyTest, ParseDataPutsOneParagraphPerPieceUnderTheContentWithTheFirstFourActive) {
    PrivacyPolicy& policy = MakeWindow();
    const engine::RectTransform& content = *policy.contentRect;
    const float startY = content.anchoredPosition().y;
    policy.ParseData(Numbered(10));
    ASSERT_EQ(Texts().size(), 10u);
    EXPECT_EQ(Active(),
              (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
    const engine::RectTransform& first = *policy.Paragraphs()[0];
    EXPECT_EQ(&first.transform().parent()->gameObject(), &content.gameObject());
    // The template's own anchors and pivot, not a world placement.
    EXPECT_EQ(first.anchorMin().y, 1.0f);
    EXPECT_EQ(first.pivot().y, 1.0f);
    EXPECT_EQ(first.transform().localScale().x, 1.0f);
    EXPECT_GT(first.rect().height, 0.0f);
    // ParseData lowers the content by half its new height: from a start at 0, a height of 800
    // would put it at -400. That is why startY is read before the call and the height after it.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, startY - content.rect().height / 2);
    // Both ends are inclusive: 0 to 3 are the four active paragraphs.
    EXPECT_EQ(policy.CurrentMin(), 0);
    EXPECT_EQ(policy.CurrentMax(), 3);
}

// ---- sliding, through the scroll view's touches ----

class PrivacyPolicySlideTest : public PrivacyPolicyTest {
protected:
    // The top edge of a paragraph in the canvas's space.
    [[nodiscard]] float TopOf(int index) const {
        // Measured in the root's space and not inside the content, because a shift rearranges the
        // content itself; only the root's space shows whether the text moved on the screen.
        const engine::RectTransform& paragraph = *window->Paragraphs()[static_cast<std::size_t>(index)];
        const engine::Rect rect = paragraph.rect();
        return paragraph.LocalToRoot({rect.x, rect.yMax()}).y;
    }
    // Drags upwards in steps of `stepPixels` until the run has moved or the steps run out.
    int DragUntilShift(float stepPixels, int steps) {
        // The result is the signed change of CurrentMin: 1 after a slide towards the end, -1
        // towards the start, 0 when the steps ran out. A negative step drags down. The finger is
        // left on the screen, so the caller has to end the touch with Release.
        const int startMin = window->CurrentMin();
        engine::Vector2 point = *engine::UiTester::ScreenPointOf(*window->stoppableScroll);
        engine::InputInjector::TouchDown(0, point);
        engine.RunFrame();
        for (int i = 0; i < steps && window->CurrentMin() == startMin; ++i) {
            point.y += stepPixels;
            engine::InputInjector::TouchMove(0, point);
            engine.RunFrame();
        }
        return window->CurrentMin() - startMin;
    }
    void Release() {
        engine::InputInjector::TouchUp(0, *engine::UiTester::ScreenPointOf(*window->stoppableScroll));
        engine.RunFrame();
    }
};

TEST_F(PrivacyPolicySlideTest, DraggingUpSlidesTheRunOnAndCutsTheDragWhileTheTextStaysPut) {
    PrivacyPolicy& policy = MakeWindow();
    policy.ParseData(Numbered(10));
    engine.RunFrame();
    StoppableScroll& scroll = *policy.stoppableScroll;
    // Without inertia the content moves only with the finger, so the positions of neighbouring
    // frames can be compared.
    scroll.inertia = false;
    // Paragraph 1 is on screen before and after the shift; record where it is
    // in the frame before the shift.
    engine::Vector2 point = *engine::UiTester::ScreenPointOf(scroll);
    engine::InputInjector::TouchDown(0, point);
    engine.RunFrame();
    float before = 0;
    // The bound on point.y ends the loop if the run never slides, and the assertion below then
    // reports it. The position is recorded anew in each pass, so it ends as the one just before
    // the movement that caused the shift.
    while (policy.CurrentMin() == 0 && point.y < 5000) {
        before = TopOf(1);
        point.y += 15;
        engine::InputInjector::TouchMove(0, point);
        engine.RunFrame();
    }
    ASSERT_EQ(policy.CurrentMin(), 1);
    EXPECT_EQ(policy.CurrentMax(), 4);
    EXPECT_EQ(Active(),
              (std::vector<bool>{false, true, true, true, true, false, false, false, false, false}));
    EXPECT_TRUE(scroll.dragStop);
    EXPECT_FALSE(scroll.IsDragging()) << "the running drag was cut";
    // The shift moves no text on the screen, and the cut drag drops the
    // finger's movement of that frame.
    EXPECT_NEAR(TopOf(1), before, 0.5f);

    // The next movement begins a new drag from where the content now is.
    const float atShift = TopOf(1);
    // Of the two movements of 5 pixels the first only starts the new drag and the second moves the
    // text, hence atShift + 5 and not + 10. A drag still measured from the old start would jump by
    // the whole distance covered.
    point.y += 5;
    engine::InputInjector::TouchMove(0, point);
    engine.RunFrame();
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_FALSE(scroll.dragStop);
    point.y += 5;
    engine::InputInjector::TouchMove(0, point);
    engine.RunFrame();
    EXPECT_NEAR(TopOf(1), atShift + 5, 0.5f) << "no jump back to the old drag's start";
    engine::InputInjector::TouchUp(0, point);
    engine.RunFrame();
}

TEST_F(PrivacyPolicySlideTest, DraggingBackDownSlidesTheRunBackToTheStart) {
    PrivacyPolicy& policy = MakeWindow();
    policy.ParseData(Numbered(10));
    engine.RunFrame();
    policy.stoppableScroll->inertia = false;
    // Each drag stops at its first slide, so two are needed to bring the run to paragraphs 2 to 5,
    // and two more to return it to 0 to 3.
    ASSERT_EQ(DragUntilShift(15, 400), 1);
    Release();
    ASSERT_EQ(DragUntilShift(15, 400), 1) << "the next drag slides again";
    Release();
    EXPECT_EQ(Active(),
              (std::vector<bool>{false, false, true, true, true, true, false, false, false, false}));
    EXPECT_EQ(DragUntilShift(-15, 800), -1);
    Release();
    EXPECT_EQ(DragUntilShift(-15, 800), -1);
    Release();
    EXPECT_EQ(policy.CurrentMin(), 0);
    EXPECT_EQ(policy.CurrentMax(), 3);
    EXPECT_EQ(Active(),
              (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
    EXPECT_EQ(DragUntilShift(-15, 100), 0) << "nothing before the first paragraph";
    Release();
}

TEST_F(PrivacyPolicySlideTest, ARunThatHoldsTheWholeTextNeverSlides) {
    for (const int count : {1, 4}) {
        SCOPED_TRACE(count);
        PrivacyPolicy& policy = MakeWindow();
        policy.ParseData(Numbered(count));
        engine.RunFrame();
        EXPECT_EQ(DragUntilShift(30, 200), 0);
        Release();
        // CurrentMax is 3 even with a single paragraph: it is not limited to the number of
        // paragraphs, so it must not be used as an index without a check.
        EXPECT_EQ(policy.CurrentMax(), 3);
        EXPECT_FALSE(policy.stoppableScroll->dragStop);
        engine::DestroyImmediate(policy.gameObject());
    }
}

// ---- closing ----

TEST_F(PrivacyPolicyTest, TheBackKeyClosesWithoutRecordingAnAcceptance) {
    // The answer never comes, so the key arrives in the middle of the download.
    engine::WebAnswers::Answer(url, engine::WebAnswer::Never());
    PrivacyPolicy& policy = MakeWindow();
    policy.Show();
    engine.RunFrames(3);
    engine::InputInjector::KeyDown(engine::KeyCode::Escape);
    engine.RunFrame();
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_FALSE(engine::Prefs::HasKey(kMarker)) << "asked again at the next start";
    EXPECT_FALSE(window);
    ASSERT_TRUE(events);
    // The event system is detached from the window before the window goes, so it outlives it and
    // can go on serving other controls.
    EXPECT_EQ(events->transform().parent(), nullptr);
    EXPECT_NE(events->GetComponent<engine::EventSystem>(), nullptr);
    engine::InputInjector::KeyUp(engine::KeyCode::Escape);
    // The key is up again and more frames pass; the close must not be raised a second time.
    engine.RunFrames(2);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(PrivacyPolicyTest, TheCloseControlIsTheAcceptance) {
    engine::WebAnswers::Answer(url, engine::WebAnswer::Text(Numbered(6)));
    PrivacyPolicy& policy = MakeWindow();
    policy.Show();
    engine.RunFrame();
    // Counted just before the click, so the difference of 1 is the save made by the click.
    const int saves = engine::Prefs::SaveCount();
    engine::Button* close = nullptr;
    for (engine::Button* button : policy.gameObject().GetComponentsInChildren<engine::Button>())
        if (button->name() == "CloseButton") close = button;
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(engine::UiTester::Click(*close));
    // No frame has run since the click: the event, the marker and the save are complete when it
    // returns, and only the destruction waits for the frame below.
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(engine::Prefs::GetInt(kMarker), 1);
    EXPECT_EQ(engine::Prefs::SaveCount(), saves + 1) << "written out at once";
    engine.RunFrame();
    EXPECT_FALSE(window);
    EXPECT_TRUE(events);
}

TEST_F(PrivacyPolicyTest, TheStartControlShowsThePolicy) {
    engine::WebAnswers::Answer(url, engine::WebAnswer::Text("Only paragraph"));
    PrivacyPolicy& policy = MakeWindow();
    engine.RunFrame();
    // Clicks the button instead of calling Show, which checks that the template connects the two.
    ASSERT_TRUE(engine::UiTester::Click(*policy.startButton));
    engine.RunFrame();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Only paragraph"});
}

// ---- the launcher and the marker helpers ----

TEST_F(PrivacyPolicyTest, TheLauncherOpensThePolicyAddress) {
    // Needs no window: the launcher opens the same address that the settings hold, and the
    // application's list of opened addresses shows it.
    GameObject::Create("Link").AddComponent<PolicyLauncher>().OpenPolicy();
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{url});
}

TEST_F(PrivacyPolicyTest, TheMarkerHelpersReadAndWriteTheMarker) {
    PrivacyPolicy& policy = MakeWindow();
    EXPECT_FALSE(policy.CheckPrefs());
    EXPECT_FALSE(policy.GetPrefs());
    policy.SetPrefs();
    EXPECT_TRUE(policy.CheckPrefs());
    EXPECT_EQ(engine::Prefs::GetInt(kMarker), 1);
    policy.SetPrefsPolicy(0);
    // The default of -1 tells a stored 0 from a missing key. GetPrefs is false for that 0 although
    // the key exists.
    EXPECT_EQ(DistributedPrefs::GetInt(kMarker, -1), 0);
    EXPECT_FALSE(policy.GetPrefs());
    EXPECT_TRUE(closes.empty()) << "the helpers never close the window";
}

TEST_F(PrivacyPolicyTest, BadPolicySettingsAreRefusedNamingTheResource) {
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"not JSON", "{"},
        {"no address", R"({"timeoutSeconds": 5})"},
        {"an address that is not a text", R"({"url": 5})"},
        {"no time-out at all", R"({"url": "https://a.example/p.txt", "timeoutSeconds": 0})"},
        {"a time-out of minutes", R"({"url": "https://a.example/p.txt", "timeoutSeconds": 600})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)PrivacyPolicySettings::FromJson(c.json);
            // Reached only when nothing was thrown. An exception of another type passes the catch
            // below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const engine::JsonError& error) {
            EXPECT_NE(std::string(error.what()).find("privacy-policy-settings"), std::string::npos)
                << error.what();
        }
    }
    // Leaving the time-out out is allowed and gives 5, unlike a written 0, which is refused above.
    EXPECT_EQ(PrivacyPolicySettings::FromJson(R"({"url": "https://a.example/p.txt"})").timeoutSeconds, 5);
}

}  // namespace
