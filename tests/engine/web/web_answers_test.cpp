/*
 * Checks the table of prepared answers that takes the place of the network for WebRequest. Rows
 * are keyed by the whole address, and a request sent while the table is in use takes its error,
 * code and body from its row, or fails as an unknown host without one. The tests put rows in place
 * before Send, because an answer without a delay is complete as soon as Send returns; delayed ones
 * move on with the engine's frames. The table is reached through static calls, so it is shared by
 * the process and has to be reset between tests.
 */
#include "engine/web/web_answers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/web/web_request.h"

namespace engine {
namespace {

class WebAnswersTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the table is reset while the engine
    // still exists. Without it, rows and the record of sent requests would carry over into the
    // next test.
    void TearDown() override { WebAnswers::ResetForTesting(); }

    static std::unique_ptr<WebRequest> SentGet(const std::string& url) {
        std::unique_ptr<WebRequest> request = WebRequest::Get(url);
        request->Send();
        return request;
    }

    Engine engine;
};

TEST_F(WebAnswersTest, AnswersByAddressAsTheNetworkWould) {
    // The inner scope closes the stream, which flushes the text to disk before a request reads it.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "web_answers_test_file.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "from a file";
    }
    struct Case {
        const char* name;
        WebAnswer answer;
        const char* error;
        long code;
        const char* text;
    };
    // The expected values follow the network's rules: an HTTP error keeps its code and page, while
    // a transport error has code 0 and no body.
    const Case cases[] = {
        {"text", WebAnswer::Text("{\"a\":1}"), "", 200, "{\"a\":1}"},
        {"a 404 keeps its page", WebAnswer::Text("gone", 404), "HTTP/1.1 404 Not Found", 404, "gone"},
        {"an error text has no response", WebAnswer::Error("Cannot connect to destination host"),
         "Cannot connect to destination host", 0, ""},
        {"a file", WebAnswer::File(file), "", 200, "from a file"},
        {"a missing file is a 404", WebAnswer::File(file.string() + ".none"), "HTTP/1.1 404 Not Found", 404,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address is the same in each round, so a new answer has to replace the row left by
        // the round before.
        WebAnswers::Answer("https://config.test/doc", c.answer);
        const auto request = SentGet("https://config.test/doc");
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->text(), c.text);
        EXPECT_EQ(request->downloadProgress(), 1.0F);
    }
    std::filesystem::remove(file);
}

TEST_F(WebAnswersTest, AnAddressWithoutARowNeverLeavesTheMachine) {
    WebAnswers::Answer("https://config.test/doc", WebAnswer::Text("x"));
    // The query string is part of the key: the row for /doc does not cover /doc?v=2, and the
    // request fails instead of going out.
    const auto request = SentGet("https://config.test/doc?v=2");  // not the same address
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Cannot resolve destination host");
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(WebAnswersTest, AnAddressWithoutARowIsLoggedOnceUntilTheTableIsCleared) {
    LogCapture log;
    // Counts warnings that contain the address, so the other wording of the line does not matter
    // here.
    const auto lines = [&log](const std::string& url) {
        int count = 0;
        for (const LogEntry& entry : log.Entries()) {
            if (entry.level == LogLevel::Warning && entry.text.find(url) != std::string::npos) ++count;
        }
        return count;
    };
    WebAnswers::Answer("https://config.test/doc", WebAnswer::Text("x"));
    // Three rounds send nine requests, three to each address. The expected counts are 0 for the
    // answered one and 1 for each of the other two.
    for (int i = 0; i < 3; ++i) {
        (void)SentGet("https://config.test/doc");
        (void)SentGet("https://lost.test/a");
        (void)SentGet("https://lost.test/b");
    }
    EXPECT_EQ(lines("https://config.test/doc"), 0) << "an answered address is not logged";
    EXPECT_EQ(lines("https://lost.test/a"), 1);
    EXPECT_EQ(lines("https://lost.test/b"), 1) << "one line per address, not per request";
    EXPECT_TRUE(log.Contains("[WebAnswers] no answer for https://lost.test/a: it fails as an unknown host"));

    WebAnswers::Clear();
    // Clear also takes the table out of use, so Use has to follow or the next request would go to
    // the real network. The capture still holds the first warning, which is why the count below is
    // 2 and not 1.
    WebAnswers::Use();
    (void)SentGet("https://lost.test/a");
    EXPECT_EQ(lines("https://lost.test/a"), 2) << "a table in use afresh logs again";
}

// A test's table and the program it runs share the rows: each adds what it
// answers, and takes back only its own.
TEST_F(WebAnswersTest, RowsComeAndGoOneAddressAtATime) {
    WebAnswers::Use();
    EXPECT_TRUE(WebAnswers::IsInUse());
    EXPECT_FALSE(WebAnswers::IsAnswered("https://config.test/doc"));
    EXPECT_EQ(SentGet("https://config.test/doc")->error(), "Cannot resolve destination host")
        << "a table in use without rows keeps every request inside the process";

    WebAnswers::Answer("https://config.test/doc", WebAnswer::Text("mine"));
    WebAnswers::Answer("https://config.test/other", WebAnswer::Text("theirs"));
    EXPECT_TRUE(WebAnswers::IsAnswered("https://config.test/doc"));
    EXPECT_FALSE(WebAnswers::IsAnswered("https://config.test/doc?v=2"));
    WebAnswers::Remove("https://config.test/doc");
    // Removing an address that has no row is allowed and changes nothing.
    WebAnswers::Remove("https://config.test/never-there");
    EXPECT_FALSE(WebAnswers::IsAnswered("https://config.test/doc"));
    EXPECT_TRUE(WebAnswers::IsInUse()) << "removing a row does not give the network back";
    EXPECT_EQ(SentGet("https://config.test/doc")->error(), "Cannot resolve destination host");
    EXPECT_EQ(SentGet("https://config.test/other")->text(), "theirs");
    // The three are two failed requests to /doc and the answered one to /other. Requests without a
    // row are recorded too, while IsAnswered adds nothing.
    EXPECT_EQ(WebAnswers::Sent().size(), 3U);
}

TEST_F(WebAnswersTest, TheSizeLimitHoldsAsOnTheNetwork) {
    WebAnswers::Answer("https://config.test/big", WebAnswer::Text("0123456789"));
    std::unique_ptr<WebRequest> request = WebRequest::Get("https://config.test/big");
    // Of the ten bytes in the answer the first four are kept, so the request fails and its text
    // still reads "0123".
    request->SetMaxResponseBytes(4);
    request->Send();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Response exceeds the size limit");
    EXPECT_EQ(request->text(), "0123");
}

TEST_F(WebAnswersTest, ADelayedAnswerIsDueThatManyFramesAfterSend) {
    // The last argument is the delay in frames: the answer is due in the third frame after Send.
    WebAnswers::Answer("https://config.test/slow", WebAnswer::Text("late", 200, 3));
    // A frame run before Send shows that the delay counts from the send and not from the engine's
    // start.
    engine.RunFrame();
    const auto request = SentGet("https://config.test/slow");
    for (int frame = 1; frame < 3; ++frame) {
        engine.RunFrame();
        EXPECT_FALSE(request->isDone()) << "frame " << frame;
        EXPECT_EQ(request->text(), "") << "results read empty until done";
    }
    engine.RunFrame();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->text(), "late");
    EXPECT_EQ(request->downloadedBytes(), 4U);
}

TEST_F(WebAnswersTest, ANeverAnsweredRequestEndsOnlyWhenAborted) {
    WebAnswers::Answer("https://config.test/hang", WebAnswer::Never());
    const auto request = SentGet("https://config.test/hang");
    // Far more frames than the delayed answer above needs, and the request is still open
    // afterwards.
    engine.RunFrames(600);
    EXPECT_FALSE(request->isDone());
    request->Abort();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");

    // Dispose is the other way to end such a request; a routine that polls isDone must not wait on
    // it forever.
    const auto disposed = SentGet("https://config.test/hang");
    disposed->Dispose();
    EXPECT_TRUE(disposed->isDone());
}

TEST_F(WebAnswersTest, RecordsWhatEachRequestSent) {
    WebAnswers::Answer("https://token.test/oauth", WebAnswer::Text("{}"));
    std::unique_ptr<WebRequest> post =
        WebRequest::Post("https://token.test/oauth", "grant=a%20b", "application/x-www-form-urlencoded");
    post->SetRequestHeader("Authorization", "Bearer t");
    post->Send();
    // This address has no row, yet the request is recorded all the same.
    const auto get = SentGet("https://other.test/");

    const std::vector<SentWebRequest> sent = WebAnswers::Sent();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url, "https://token.test/oauth");
    EXPECT_EQ(sent[0].body, "grant=a%20b");
    // The content type given to Post comes first and then the added header, as the comparison
    // covers order as well as values.
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Type", "application/x-www-form-urlencoded"}, {"Authorization", "Bearer t"}};
    EXPECT_EQ(sent[0].headers, headers);
    EXPECT_EQ(sent[1].method, "GET");
    EXPECT_EQ(sent[1].url, "https://other.test/");
    EXPECT_TRUE(sent[1].body.empty());
}

TEST_F(WebAnswersTest, ClearGivesTheNetworkBackAndForgetsTheRecord) {
    WebAnswers::Answer("https://config.test/doc", WebAnswer::Text("x"));
    (void)SentGet("https://config.test/doc");
    // Shows that a row alone puts the table in use, with no call to Use, so the check after Clear
    // proves a change.
    ASSERT_TRUE(WebAnswers::IsInUse());
    WebAnswers::Clear();
    EXPECT_FALSE(WebAnswers::IsInUse());
    EXPECT_TRUE(WebAnswers::Sent().empty());
}

}  // namespace
}  // namespace engine
