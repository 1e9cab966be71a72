// The access token: the signed exchange and the reply it keeps, the lifetime
// the reply states, the stored copy in UTC and its real-time expiry, the
// states offline, on errors, on a time-out and without a key, a failed
// refresh that keeps the token it held, and the routine runner underneath.

#include "game/services/sheets/auth_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/time_span.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/crypto/rsa_public_key.h"
#include "engine/web/web_answers.h"
#include "game/services/sheets/jwt.h"
#include "game/services/sheets/universal_routine.h"
#include "tests/services/sheets/sheets_test_support.h"

namespace auth_manager_test_cases {

using Vexmo::GoogleDriveAccess::AuthManager;
using Vexmo::GoogleDriveAccess::JWT;
using Vexmo::GoogleDriveAccess::MonoSingleton;
using Vexmo::GoogleDriveAccess::SheetAccessSettings;
using Vexmo::GoogleDriveAccess::UniversalRoutine;
using Status = AuthManager::AuthStatus;

// The colons of the grant type are escaped as %3A because the body is form-encoded. The text ends
// at "assertion=", so whatever follows this prefix in the body is the packed token itself.
constexpr const char* kGrantField =
    "grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Ajwt-bearer&assertion=";

// Tests write the preferences first and call Auth() afterwards, because the manager picks up the
// stored token when its instance is created.
class AuthManagerTest : public sheets_testing::SheetsTest {
protected:
    // Throws instead of using ASSERT_NE, since the fatal gtest macros need a function that returns
    // void and this one returns a reference.
    [[nodiscard]] static AuthManager& Auth() {
        AuthManager* auth = AuthManager::Instance();
        if (auth == nullptr) throw std::logic_error("no AuthManager");
        return *auth;
    }
    // The application starts again: the instance goes, a new one loads.
    static AuthManager& Restart() {
        // The object goes before the singleton's holder is reset, so the closing Auth() has to
        // build a new instance that reads the preferences again. References taken before this call
        // are dead afterwards; callers must use the returned one. With no instance alive yet, the
        // inner Auth() creates one just to destroy it.
        engine::DestroyImmediate(Auth().gameObject());
        MonoSingleton<AuthManager>::ResetForTesting();
        return Auth();
    }
    // A stored token is two entries: the text, and its expiry as a decimal tick count. To be
    // loaded they must be written before the instance exists, so call this ahead of Auth() or
    // Restart().
    static void StoreToken(const std::string& token, engine::DateTime expiry) {
        engine::Prefs::SetString("AccessToken", token);
        engine::Prefs::SetString("AccessTokenExp", std::to_string(expiry.Ticks()));
    }
    // True only when both entries exist. The expiry test looks at each key by itself, to show that
    // neither is left behind.
    [[nodiscard]] static bool HasStoredKeys() {
        return engine::Prefs::HasKey("AccessToken") && engine::Prefs::HasKey("AccessTokenExp");
    }
    // Measured from the start of the request, not from now, so frames spent waiting for the reply
    // do not change the result. The token must be present, as the optional is read without a
    // check. The cast comes before the division to keep fractions of a second.
    [[nodiscard]] static double LifetimeSeconds(const AuthManager& auth) {
        return static_cast<double>((auth.AccessToken()->ExpirationDate - auth.requestDate).Ticks()) /
               engine::kTicksPerSecond;
    }
};

// Follows one exchange from the call to the stored copy. The answer is held back for two frames,
// which leaves room to look at the Authing state and at the sent request before the reply lands.
TEST_F(AuthManagerTest, TheExchangePostsTheSignedTokenAndKeepsTheReply) {
    engine::WebAnswers::Answer(
        TokenUrl(), engine::WebAnswer::Text(
                        R"({"access_token":"tok-1","expires_in":1800,"token_type":"Bearer"})", 200, 2));
    int refreshed = 0;
    AuthManager::AccessTokenRefreshedEvent.Add(refreshed, [&refreshed] { ++refreshed; });
    AuthManager& auth = Auth();
    EXPECT_EQ(auth.gameObject().name(), ".AuthManager");
    EXPECT_EQ(auth.Status(), Status::NotAuthd);

    auth.RequestAuth();
    EXPECT_EQ(auth.Status(), Status::Authing);
    // No frame has run yet, so the signing and the POST both have to happen inside RequestAuth().
    const auto sent = SentTo(TokenUrl());
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].method, "POST");
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // check.
    ASSERT_EQ(sent[0].body.rfind(kGrantField, 0), 0U) << sent[0].body;
    const std::string assertion = sent[0].body.substr(std::string(kGrantField).size());
    // The token reads header.claim.signature, and the claim lies between the first and the last
    // dot. For "aa.bbb.cc" the dots are at 2 and 6, so the length is 6 - 2 - 1 = 3.
    const std::size_t lastDot = assertion.rfind('.');
    const std::string claim = JWT::DecodeFromBase64Url(
        assertion.substr(assertion.find('.') + 1, lastDot - assertion.find('.') - 1));
    // Ticks since the Unix epoch, cut to whole seconds: noon on 1 March 2026 gives 1772366400. The
    // test clock has to stand at that moment when the request is signed, or the issue time in the
    // claim differs.
    const std::int64_t issued =
        (engine::DateTime(2026, 3, 1, 12, 0, 0).Ticks() - engine::kUnixEpochTicks) / engine::kTicksPerSecond;
    // Compared as text, so the order of the members counts as well as their values.
    EXPECT_EQ(
        claim,
        JWT(sheets_testing::kServiceAccount, JWT::DefaultScope(), JWT::DefaultAud(), issued).GetClaimJson());
    const auto publicKey = engine::RsaPublicKey::FromPem(sheets_testing::ThrowawayKey::Get().PublicPem());
    // The signature covers the encoded text up to the last dot, not the decoded JSON, so that same
    // text is what must be verified.
    const std::string signature = JWT::DecodeFromBase64Url(assertion.substr(lastDot + 1));
    EXPECT_TRUE(publicKey.Value().VerifySha256(
        assertion.substr(0, lastDot), std::vector<std::uint8_t>(signature.begin(), signature.end())));
    bool hasFormType = false;
    for (const auto& [name, value] : sent[0].headers)
        hasFormType |= name == "Content-Type" && value == "application/x-www-form-urlencoded";
    EXPECT_TRUE(hasFormType);

    // Three frames reach past the two-frame delay of the answer.
    engine.RunFrames(3);
    ASSERT_EQ(auth.Status(), Status::Authd);
    EXPECT_TRUE(auth.IsTokenValid());
    EXPECT_EQ(auth.AccessToken()->Token, "tok-1");
    EXPECT_EQ(auth.AuthFailureReason(), "");
    EXPECT_DOUBLE_EQ(LifetimeSeconds(auth), 1800) << "the reply's own lifetime";
    // One successful exchange raises the event once; the counter was attached before the manager
    // existed.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(engine::Prefs::GetString("AccessToken"), "tok-1");
    EXPECT_EQ(engine::Prefs::GetString("AccessTokenExp"),
              std::to_string(auth.AccessToken()->ExpirationDate.Ticks()));
    // 12:00:00 plus 1800 s is 12:30:00. Had the lifetime been counted from the reply's arrival,
    // the waiting frames would push it later.
    EXPECT_EQ(auth.AccessToken()->ExpirationDate, engine::DateTime(2026, 3, 1, 12, 30, 0))
        << "stored in UTC from the request's start";
}

// The rows share one manager, so each must first be freed of what the row before it left.
TEST_F(AuthManagerTest, TheReplyDecidesTheStateAndTheLifetime) {
    struct Case {
        const char* name;
        engine::WebAnswer answer;
        Status status;
        std::string reason;
        double lifetimeSeconds;
    };
    // A missing, non-numeric or zero lifetime falls back to 3600 s and still counts as success. A
    // missing, empty or non-text token fails, and the reason quotes the reply unchanged. Error
    // statuses and transport errors share the "WWW error:" prefix. The lifetime of a failing row
    // is not read.
    const Case cases[] = {
        {"no stated lifetime: an hour", engine::WebAnswer::Text(R"({"access_token":"t"})"), Status::Authd, "",
         3600},
        {"a lifetime that is not a number",
         engine::WebAnswer::Text(R"({"access_token":"t","expires_in":"soon"})"), Status::Authd, "", 3600},
        {"a lifetime of zero", engine::WebAnswer::Text(R"({"access_token":"t","expires_in":0})"),
         Status::Authd, "", 3600},
        {"a token that is not a text", engine::WebAnswer::Text(R"({"access_token":5})"), Status::AuthFailed,
         "No token returned:\n{\"access_token\":5}", 0},
        {"an empty token", engine::WebAnswer::Text(R"({"access_token":""})"), Status::AuthFailed,
         "No token returned:\n{\"access_token\":\"\"}", 0},
        {"no token", engine::WebAnswer::Text(R"({"error":"invalid_grant"})"), Status::AuthFailed,
         "No token returned:\n{\"error\":\"invalid_grant\"}", 0},
        {"a reply that is not JSON", engine::WebAnswer::Text("<html>"), Status::AuthFailed,
         "No token returned:\n<html>", 0},
        {"an error status", engine::WebAnswer::Text("{}", 400), Status::AuthFailed,
         "WWW error:\nHTTP/1.1 400 Bad Request", 0},
        {"a transport error", engine::WebAnswer::Error("Cannot connect to destination host"),
         Status::AuthFailed, "WWW error:\nCannot connect to destination host", 0},
    };
    AuthManager& auth = Auth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed request keeps the token already held, so without this the failing rows would
        // find the "t" of an earlier row and break the checks for an empty state.
        auth.ClearToken();
        engine::WebAnswers::Answer(TokenUrl(), c.answer);
        auth.RequestAuth();
        engine.RunFrame();
        EXPECT_EQ(auth.Status(), c.status);
        EXPECT_EQ(auth.AuthFailureReason(), c.reason);
        // The lifetime can be read only where a token exists; the other rows must leave nothing in
        // memory and no complete stored pair.
        if (c.status == Status::Authd) {
            EXPECT_DOUBLE_EQ(LifetimeSeconds(auth), c.lifetimeSeconds);
        } else {
            EXPECT_FALSE(auth.AccessToken().has_value());
            EXPECT_FALSE(HasStoredKeys());
        }
    }
}

TEST_F(AuthManagerTest, AFailedRefreshKeepsTheTokenItHeld) {
    engine::WebAnswers::Answer(TokenUrl(), engine::WebAnswer::Text(R"({"access_token":"first"})"));
    AuthManager& auth = Auth();
    auth.RequestAuth();
    engine.RunFrame();
    ASSERT_EQ(auth.Status(), Status::Authd);

    // The delay of three frames opens a window in which the second request is running and the
    // first token can still be read.
    engine::WebAnswers::Answer(TokenUrl(), engine::WebAnswer::Text("{}", 500, 3));
    auth.RequestAuth();
    EXPECT_EQ(auth.AccessToken()->Token, "first") << "held while the new one is on its way";
    engine.RunFrames(4);
    EXPECT_EQ(auth.Status(), Status::AuthFailed);
    // Asserted, not expected, because the next line reads through the optional.
    ASSERT_TRUE(auth.AccessToken().has_value());
    EXPECT_EQ(auth.AccessToken()->Token, "first");
    EXPECT_EQ(engine::Prefs::GetString("AccessToken"), "first");

    // The failure belongs to the old instance only: the new one loads the stored pair and starts
    // as Authd. From here on "auth" refers to a destroyed object.
    AuthManager& restarted = Restart();
    EXPECT_EQ(restarted.Status(), Status::Authd) << "the stored copy survives the failure";
    EXPECT_EQ(restarted.AccessToken()->Token, "first");
}

TEST_F(AuthManagerTest, OfflineARequestOnlyReportsNoNet) {
    StoreToken("kept", engine::DateTime::UtcNow().AddSeconds(600));
    AuthManager& auth = Auth();
    ASSERT_EQ(auth.Status(), Status::Authd);
    // Cut off only after the stored token has loaded, so the failure below comes from the request
    // and not from the loading.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(auth.IsReadyToRequest());

    auth.RequestAuth();
    EXPECT_EQ(auth.Status(), Status::AuthFailed);
    EXPECT_EQ(auth.AuthFailureReason(), "No net");
    // Validity follows the state as well as the token: "kept" has its 600 s left, yet it does not
    // count as valid while the state is AuthFailed.
    EXPECT_FALSE(auth.IsTokenValid());
    EXPECT_EQ(auth.AccessToken()->Token, "kept");
    EXPECT_EQ(engine::Prefs::GetString("AccessToken"), "kept");
    EXPECT_TRUE(engine::WebAnswers::Sent().empty());
}

TEST_F(AuthManagerTest, AnUnansweredExchangeFailsAfterItsTimeOut) {
    // Copies the current settings and changes one value, so the test's host and key path stay in
    // force. This must precede the request that uses the time-out.
    SheetAccessSettings settings = SheetAccessSettings::Current();
    settings.tokenRequestTimeoutSeconds = 5;
    SheetAccessSettings::SetCurrent(settings);
    engine::WebAnswers::Answer(TokenUrl(), engine::WebAnswer::Never());
    AuthManager& auth = Auth();
    auth.RequestAuth();
    // The two runs lie on either side of the 5 s limit: 4.75 s is still waiting, 4.75 + 0.5 = 5.25
    // s is past it.
    RunSeconds(4.75);
    EXPECT_EQ(auth.Status(), Status::Authing);
    RunSeconds(0.5);
    EXPECT_EQ(auth.Status(), Status::AuthFailed);
    EXPECT_EQ(auth.AuthFailureReason(), "WWW error:\nRequest timeout");
    EXPECT_TRUE(auth.IsReadyToRequest()) << "a new request may start";
}

TEST_F(AuthManagerTest, WithoutAKeyTheRequestFailsWithoutSending) {
    // The network and the token address are left working, so only the signing can fail, and it has
    // to do so before anything is sent.
    std::filesystem::remove(content.path() / "key.bytes");
    AuthManager& auth = Auth();
    auth.RequestAuth();
    EXPECT_EQ(auth.Status(), Status::AuthFailed);
    // Just the start of the reason is fixed; the rest may vary with the cause and is printed when
    // the check fails.
    EXPECT_EQ(auth.AuthFailureReason().rfind("Cannot sign", 0), 0U) << auth.AuthFailureReason();
    EXPECT_TRUE(engine::WebAnswers::Sent().empty());
}

TEST_F(AuthManagerTest, AStoredTokenExpiresOnRealTime) {
    // The half second shows the truncation: 90.5 s remaining is reported as 90. The runs below
    // reach 89.75 s and then 90.25 s, which is past the 90 whole seconds though short of the
    // stored 90.5, so the expiry follows the whole-second count.
    StoreToken("stored", engine::DateTime::UtcNow().AddSeconds(90.5));
    AuthManager& auth = Auth();
    ASSERT_EQ(auth.Status(), Status::Authd);
    EXPECT_EQ(auth.AccessToken()->ExpirationSeconds(), 90);
    RunSeconds(89.75);
    EXPECT_EQ(auth.Status(), Status::Authd);
    RunSeconds(0.5);
    EXPECT_EQ(auth.Status(), Status::AuthExpired);
    // Unlike a failed refresh, an expiry drops the token from memory and removes both stored
    // entries.
    EXPECT_FALSE(auth.AccessToken().has_value());
    EXPECT_FALSE(engine::Prefs::HasKey("AccessToken"));
    EXPECT_FALSE(engine::Prefs::HasKey("AccessTokenExp"));
}

TEST_F(AuthManagerTest, OnlyALiveStoredTokenLoads) {
    struct Case {
        const char* name;
        std::string token;
        std::string expiry;
        Status status;
    };
    // Read once and shared by the rows; no frame runs in the loop, so the "exactly now" row keeps
    // its meaning.
    const engine::DateTime now = engine::DateTime::UtcNow();
    // The expiry must lie strictly ahead, since one equal to the current time is refused. Twenty
    // nines exceed a 64-bit integer, so that row also shows that an overflowing number is turned
    // down quietly and does not throw during loading.
    const Case cases[] = {
        {"ahead", "t", std::to_string(now.AddSeconds(30).Ticks()), Status::Authd},
        {"already past", "t", std::to_string(now.AddSeconds(-1).Ticks()), Status::NotAuthd},
        {"exactly now", "t", std::to_string(now.Ticks()), Status::NotAuthd},
        {"an expiry that is not a tick count", "t", "tomorrow", Status::NotAuthd},
        {"a tick count beyond the calendar", "t", "99999999999999999999", Status::NotAuthd},
        {"no token", "", std::to_string(now.AddSeconds(30).Ticks()), Status::NotAuthd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetString("AccessToken", c.token);
        engine::Prefs::SetString("AccessTokenExp", c.expiry);
        const AuthManager& auth = Restart();
        EXPECT_EQ(auth.Status(), c.status);
        // Loading ignores a bad pair without deleting it, whereas a token that runs out while held
        // is removed from the preferences.
        if (c.status == Status::NotAuthd) {
            EXPECT_TRUE(engine::Prefs::HasKey("AccessTokenExp")) << "left until the next save";
        }
    }
}

TEST_F(AuthManagerTest, TheExpiryIsUniversalTime) {
    StoreToken("t", engine::DateTime::UtcNow().AddSeconds(100));
    // Five hours behind UTC. Mixing local and universal time would be off by 18000 s, far more
    // than the 100 s the token has, so such a slip could not go unnoticed.
    engine::WallClock::SetLocalOffsetMinutes(-300);
    EXPECT_EQ(Auth().Status(), Status::Authd) << "a time zone west of UTC does not expire it";
    EXPECT_EQ(Auth().AccessToken()->ExpirationSeconds(), 100);
    engine::WallClock::SetLocalOffsetMinutes(600);
    // Restarted so that the stored expiry is read again under the new offset of ten hours ahead.
    EXPECT_EQ(Restart().AccessToken()->ExpirationSeconds(), 100) << "nor does one east of it lengthen it";

    // A past expiry is held at 0 instead of going negative, and 5.9 s is cut to 5, not rounded to
    // 6.
    EXPECT_EQ(AccessTokenInfo("t", engine::DateTime::UtcNow().AddSeconds(-5)).ExpirationSeconds(), 0);
    EXPECT_EQ(AccessTokenInfo("t", engine::DateTime::UtcNow().AddSeconds(5.9)).ExpirationSeconds(), 5);
}

TEST_F(AuthManagerTest, ANewRequestAbandonsTheRunningOne) {
    // The first answer is due after five frames, inside the eight run below. If the first request
    // were still alive, its "late" would arrive after "second" and replace it.
    engine::WebAnswers::Answer(TokenUrl(), engine::WebAnswer::Text(R"({"access_token":"late"})", 200, 5));
    AuthManager& auth = Auth();
    auth.RequestAuth();
    engine::WebAnswers::Answer(TokenUrl(), engine::WebAnswer::Text(R"({"access_token":"second"})", 200, 1));
    auth.RequestAuth();
    engine.RunFrames(8);
    EXPECT_EQ(auth.AccessToken()->Token, "second");
    // Abandoning a request does not take it back: both were sent, and only the first one's outcome
    // is dropped.
    EXPECT_EQ(SentTo(TokenUrl()).size(), 2U);
}

// A host for routines and a routine that records its steps.
struct SheetsRoutineHost final : engine::Component {};

// Takes a pointer that the suspended routine keeps, so the vector must outlive it. Step 1 comes
// before the first suspension and step 2 needs one more frame, which leaves a gap for a test to
// step in.
engine::Routine RecordSteps(std::vector<int>* steps) {
    steps->push_back(1);
    co_await engine::NextFrame{};
    steps->push_back(2);
}

TEST_F(AuthManagerTest, TheRoutineRunnerStartsAtOnceAndFinishesOnlyAtTheEnd) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*meddle)(UniversalRoutine& run, engine::GameObject& host);
        std::vector<int> steps;
        bool finished;
    };
    const Case cases[] = {
        {"runs to its end", [](UniversalRoutine&, engine::GameObject&) {}, {1, 2}, true},
        {"stopped", [](UniversalRoutine& run, engine::GameObject&) { run.Stop(); }, {1}, false},
        {"its host destroyed",
         [](UniversalRoutine&, engine::GameObject& host) { engine::DestroyImmediate(host); },
         {1},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = engine::GameObject::Create("host");
        SheetsRoutineHost& host = object.AddComponent<SheetsRoutineHost>();
        std::vector<int> steps;
        bool finished = false;
        // The handle is kept so that the state can be asked after the host is gone. Both "steps"
        // and "finished" are used by reference and are declared before it.
        const auto run = UniversalRoutine::Start(host, RecordSteps(&steps), [&finished] { finished = true; });
        EXPECT_EQ(steps, std::vector<int>{1}) << "the first step runs inside Start";
        EXPECT_TRUE(run->IsRunning());
        // Runs between the two steps. In the last row this destroys "object" and its component, so
        // neither may be used below.
        c.meddle(*run, object);
        engine.RunFrames(2);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(finished, c.finished);
        // All three rows end up not running; only the "finished" flag tells a completed routine
        // from one that was cut short.
        EXPECT_FALSE(run->IsRunning());
    }
}

}  // namespace auth_manager_test_cases
