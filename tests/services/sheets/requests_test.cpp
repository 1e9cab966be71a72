// Authorised requests and the drive's file list: the bearer header from a
// held token, the wait that asks for one and gives up after 12 s, the token
// read again when the GET is built, the request objects under the Requester,
// offline starts, progress to 1 on both outcomes, and the file-list records.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/web/web_answers.h"
#include "game/services/sheets/auth_manager.h"
#include "game/services/sheets/authorized_request.h"
#include "game/services/sheets/drive_file_getter.h"
#include "game/services/sheets/drive_file_list.h"
#include "game/services/sheets/requester.h"
#include "tests/services/sheets/sheets_test_support.h"

namespace requests_test_cases {

using Vexmo::GoogleDriveAccess::AuthManager;
using Vexmo::GoogleDriveAccess::AuthorizedRequest;
using Vexmo::GoogleDriveAccess::DriveFileGetter;
using Vexmo::GoogleDriveAccess::File;
using Vexmo::GoogleDriveAccess::FileList;
using Vexmo::GoogleDriveAccess::Request;
using Vexmo::GoogleDriveAccess::Requester;

// What one request told its caller, in order.
struct RequestReports {
    // Both outcomes go into one list, so comparing it with a single entry proves that the right
    // callback ran, that it ran once and that the other one stayed silent.
    std::vector<std::string> events;  // "complete <text>" or "failure <text>"
    std::vector<float> progress;

    // The callbacks hold a pointer to this object, so it must stay where it is and outlive the
    // request that reports to it.
    [[nodiscard]] Vexmo::GoogleDriveAccess::TextCallback Complete() {
        return [this](const std::string& text) { events.push_back("complete " + text); };
    }
    [[nodiscard]] Vexmo::GoogleDriveAccess::TextCallback Failure() {
        return [this](const std::string& text) { events.push_back("failure " + text); };
    }
    [[nodiscard]] Vexmo::GoogleDriveAccess::ProgressCallback Progress() {
        return [this](float value) { progress.push_back(value); };
    }
};

class RequestsTest : public sheets_testing::SheetsTest {
protected:
    static constexpr const char* kPage = "https://api.sheets.test/page";

    // Works only before the manager's first use in a test, because the entries are read when the
    // instance is created. The assertion confirms that the token was picked up; on failure it
    // leaves this helper, not the calling test.
    static void HoldToken(const std::string& token, double seconds) {
        engine::Prefs::SetString("AccessToken", token);
        engine::Prefs::SetString("AccessTokenExp",
                                 std::to_string(engine::DateTime::UtcNow().AddSeconds(seconds).Ticks()));
        ASSERT_TRUE(AuthManager::Instance()->IsTokenValid());
    }
    [[nodiscard]] static Requester& TheRequester() { return *Requester::Instance(); }
    // Each running request is a child object of the requester, so these names show which ones are
    // left.
    [[nodiscard]] static std::vector<std::string> ChildNames() {
        std::vector<std::string> names;
        const engine::Transform& under = TheRequester().transform();
        for (int i = 0; i < under.childCount(); ++i) names.push_back(under.GetChild(i)->gameObject().name());
        return names;
    }
    // Returns a visible marker for a missing header, so a failed comparison prints "(none)"
    // instead of an empty text.
    [[nodiscard]] static std::string HeaderOf(const engine::SentWebRequest& sent, const std::string& name) {
        for (const auto& [key, value] : sent.headers)
            if (key == name) return value;
        return "(none)";
    }
};

TEST_F(RequestsTest, AHeldTokenGoesOutAsTheBearerHeader) {
    HoldToken("held-token", 600);
    engine::WebAnswers::Answer(kPage, engine::WebAnswer::Text("the page", 200, 2));
    RequestReports reports;
    // Naming the type picks the request that waits for a token and adds the header; the calls
    // without it start a plain one.
    TheRequester().StartRequest<AuthorizedRequest>(kPage, reports.Complete(), reports.Failure(),
                                                   reports.Progress());
    // Five frames cover the two-frame answer and the frame an authorised request waits before it
    // begins.
    engine.RunFrames(5);

    EXPECT_EQ(reports.events, std::vector<std::string>{"complete the page"});
    const auto sent = SentTo(kPage);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(HeaderOf(sent[0], "Authorization"), "Bearer held-token");
    EXPECT_TRUE(SentTo(TokenUrl()).empty()) << "no token request while one is held";
    ASSERT_FALSE(reports.progress.empty());
    // Progress opens at 0 and closes at 1, but the values between depend on the transfer and are
    // not fixed here.
    EXPECT_EQ(reports.progress.front(), 0.0f);
    EXPECT_EQ(reports.progress.back(), 1.0f);
    EXPECT_EQ(TheRequester().ActiveRequestCount(), 0);
}

TEST_F(RequestsTest, TheWaitAsksAgainAfterAFailureAndGivesUpAfterTwelveSeconds) {
    // An error ends each token request at once, so the state is AuthFailed by the next check. An
    // answer that stayed out would hold it at Authing, and the second request would not be seen.
    engine::WebAnswers::Answer(TokenUrl(), engine::WebAnswer::Error("Cannot connect to destination host"));
    RequestReports reports;
    TheRequester().StartRequest<AuthorizedRequest>(kPage, reports.Complete(), reports.Failure(), nullptr);
    engine.RunFrame(0.25f);  // the first step only waits a frame; the wait begins in this one
    EXPECT_EQ(SentTo(TokenUrl()).size(), 1U) << "the first check asks at once";
    RunSeconds(2);
    EXPECT_EQ(SentTo(TokenUrl()).size(), 2U) << "AuthFailed: the next check asks again";

    // A token that arrives after the last check does not save the request.
    RunSeconds(8.25);
    engine::WebAnswers::Answer(TokenUrl(), engine::WebAnswer::Text(R"({"access_token":"too-late"})"));
    // An answer without a delay is taken inside the call, so the token is valid before another
    // frame runs. The wait does not notice it, because its next look comes only when the time is
    // up.
    AuthManager::Instance()->RequestAuth();
    ASSERT_TRUE(AuthManager::Instance()->IsTokenValid());
    // The runs so far add up to 0.25 + 2 + 8.25 = 10.5 s. This one reaches 11.75 s and the next
    // 12.25 s. As the wait begins with the first quarter-second frame, that last sum is 12 s of
    // waiting.
    RunSeconds(1.25);
    EXPECT_TRUE(reports.events.empty()) << "nothing before 12 s";
    RunSeconds(0.5);
    EXPECT_EQ(reports.events, std::vector<std::string>{"failure Timed out authing"});
    EXPECT_TRUE(SentTo(kPage).empty()) << "no GET is sent";
    EXPECT_EQ(TheRequester().ActiveRequestCount(), 0);
    // The count drops together with the report, but the object is given one more frame to leave
    // the requester.
    engine.RunFrame();
    EXPECT_TRUE(ChildNames().empty());
}

TEST_F(RequestsTest, ATokenGoneWhenTheGetIsBuiltFailsTheRequest) {
    engine::GameObject& object = engine::GameObject::Create("request");
    // Placed on a free object and called directly, which skips the requester and the wait. This
    // reproduces a token that was there when the wait ended and is gone when the header is
    // written.
    AuthorizedRequest& request = object.AddComponent<AuthorizedRequest>();
    RequestReports reports;
    request.ContinueRequesting(kPage, reports.Complete(), reports.Failure(), reports.Progress());
    EXPECT_EQ(reports.events, std::vector<std::string>{"failure No valid access token"});
    // The failure still moves progress to 1, and nothing is reported before that, so a bar bound
    // to it does not hang.
    EXPECT_EQ(reports.progress, std::vector<float>{1.0f});
    EXPECT_TRUE(SentTo(kPage).empty());
}

TEST_F(RequestsTest, RequestsAreNumberedUnderTheRequesterAndRemovedWhenTheyEnd) {
    // Different delays, two and six frames, let the first request end while the second is still
    // running.
    engine::WebAnswers::Answer(kPage, engine::WebAnswer::Text("one", 200, 2));
    engine::WebAnswers::Answer("https://api.sheets.test/slow", engine::WebAnswer::Text("two", 200, 6));
    RequestReports first;
    RequestReports second;
    Requester& requester = TheRequester();
    EXPECT_EQ(requester.gameObject().name(), ".Requester");
    requester.StartRequest(kPage, first.Complete(), first.Failure(), nullptr);
    requester.StartRequest("https://api.sheets.test/slow", second.Complete(), second.Failure(), nullptr);
    // The name is the type followed by a running number that starts at 0.
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Vexmo.GoogleDriveAccess.Request0",
                                                      "Vexmo.GoogleDriveAccess.Request1"}));
    EXPECT_EQ(requester.ActiveRequestCount(), 2);
    engine.RunFrames(3);
    EXPECT_EQ(first.events, std::vector<std::string>{"complete one"});
    EXPECT_EQ(requester.ActiveRequestCount(), 1);
    // The remaining request keeps its number; nothing is renumbered when an earlier one ends.
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"Vexmo.GoogleDriveAccess.Request1"});
    engine.RunFrames(5);
    EXPECT_EQ(second.events, std::vector<std::string>{"complete two"});
    EXPECT_EQ(requester.ActiveRequestCount(), 0);

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    RequestReports offline;
    requester.StartRequest(kPage, offline.Complete(), offline.Failure(), nullptr);
    // No frame has run since the call, so the failure is reported from inside StartRequest.
    // Callers must be ready for a callback before it returns.
    EXPECT_EQ(offline.events, std::vector<std::string>{"failure No net"});
    // Numbers 0 and 1 were used, so the next is 2, and the refused request has not taken it.
    EXPECT_EQ(requester.lastId, 2U) << "offline: no object, no number";
    EXPECT_TRUE(ChildNames().empty());
}

TEST_F(RequestsTest, AFailedGetReportsItsErrorOnceWithProgressAtOne) {
    engine::WebAnswers::Answer(kPage, engine::WebAnswer::Text("missing", 404, 1));
    RequestReports reports;
    TheRequester().StartRequest(kPage, reports.Complete(), reports.Failure(), reports.Progress());
    engine.RunFrames(4);
    // For an error status the status line is reported and the body "missing" is not passed on.
    EXPECT_EQ(reports.events, std::vector<std::string>{"failure HTTP/1.1 404 Not Found"});
    ASSERT_FALSE(reports.progress.empty());
    EXPECT_EQ(reports.progress.back(), 1.0f);
    // Not one value may leave the range from 0 to 1, whatever steps the transfer reports.
    for (const float value : reports.progress) {
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
    EXPECT_EQ(TheRequester().ActiveRequestCount(), 0);
}

TEST_F(RequestsTest, TheFileListIsAskedForWithTheTokenAndReadIntoRecords) {
    HoldToken("drive-token", 600);
    // The first record has an unknown member, "extra", which must be ignored. The second gives its
    // time with an offset instead of a Z, to show that both forms are read.
    const std::string reply = R"({"kind":"drive#fileList","items":[
        {"id":"1","kind":"drive#file","title":"guns","mimeType":"application/vnd.google-apps.spreadsheet",
         "modifiedDate":"2024-03-01T12:34:56.789Z","extra":true},
        {"id":"2","kind":"drive#file","title":"folder","mimeType":"application/vnd.google-apps.folder",
         "modifiedDate":"2024-03-01T14:00:00+02:00"}]})";
    engine::WebAnswers::Answer(FilesUrl(), engine::WebAnswer::Text(reply));
    RequestReports reports;
    DriveFileGetter* getter = DriveFileGetter::Instance();
    EXPECT_EQ(getter->gameObject().name(), ".DriveFileGetter");
    getter->GetFileList(reports.Complete(), reports.Failure());
    engine.RunFrames(3);
    // The callback receives the reply as text. Turning it into records is a separate step, done
    // below with FromJson.
    ASSERT_EQ(reports.events, std::vector<std::string>{"complete " + reply}) << "handed over as it came";
    EXPECT_EQ(HeaderOf(SentTo(FilesUrl()).at(0), "Authorization"), "Bearer drive-token");

    const FileList list = FileList::FromJson(reply);
    EXPECT_EQ(list.kind, "drive#fileList");
    ASSERT_EQ(list.items.size(), 2U);
    // The fraction .789 becomes 789 ms and is not dropped.
    EXPECT_EQ(list.items[0].modifiedDate, engine::DateTime(2024, 3, 1, 12, 34, 56).AddMilliseconds(789));
    // 14:00 at two hours ahead of UTC is 12:00 UTC.
    EXPECT_EQ(list.items[1].modifiedDate, engine::DateTime(2024, 3, 1, 12, 0, 0)) << "the offset taken off";
    EXPECT_EQ(list.ToString(),
              "[[File: kind=drive#file, title=guns], [File: kind=drive#file, title=folder]]");
    EXPECT_EQ(FileList().ToString(), "[]");
    // An unreadable date fails the whole list instead of leaving a record with an empty date, and
    // a reply whose root is an array is refused as well.
    EXPECT_THROW((void)FileList::FromJson(R"({"items":[{"modifiedDate":"yesterday"}]})"), engine::JsonError);
    EXPECT_THROW((void)FileList::FromJson("[]"), engine::JsonError);
    // Called directly with a good and a bad reply. Reaching the end of the test is the check,
    // since an exception would fail it.
    getter->FileListCompleted(reply);
    getter->FileListCompleted("not json");  // logged, not raised
}

TEST_F(RequestsTest, OnlyTheFolderTypeIsAFolder) {
    // The type is compared exactly: a trailing blank, capitals or an empty text all make it
    // something other than a folder.
    const struct {
        const char* mimeType;
        bool isFolder;
    } cases[] = {{"application/vnd.google-apps.folder", true},
                 {"application/vnd.google-apps.spreadsheet", false},
                 {"application/vnd.google-apps.folder ", false},
                 {"APPLICATION/VND.GOOGLE-APPS.FOLDER", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mimeType);
        File file;
        file.mimeType = c.mimeType;
        EXPECT_EQ(file.IsFolder(), c.isFolder);
    }
}

}  // namespace requests_test_cases
