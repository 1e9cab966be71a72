/*
 * Exchanges a signed JWT for an access token and follows that token to its end. RequestAuth signs,
 * StartAuth runs GetAccessRoutine, and that routine finishes in Adopt or Fail. Adopt, like Load
 * for a stored token, starts the timer routine that clears the token when its time is up. The
 * status and the token are kept apart: a failed request leaves an earlier token held, yet
 * IsTokenValid answers false because it needs both a token and the status Authd.
 */
#include "game/services/sheets/auth_manager.h"

#include <cmath>
#include <utility>

#include "engine/app/application.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/web/web_request.h"
#include "game/core/static_reset.h"
#include "game/services/sheets/form_encoding.h"
#include "game/services/sheets/jwt.h"
#include "game/services/sheets/sheet_access_settings.h"

namespace Vexmo::GoogleDriveAccess {

namespace {

[[nodiscard]] bool IsOnline() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// The reply's own lifetime when it states a positive one, otherwise the
// lifetime the endpoint documents.
[[nodiscard]] double LifetimeOf(const engine::Json& reply) {
    const auto found = reply.find("expires_in");
    // A lifetime sent as the text "3600" is not a number here and gives the default.
    if (found != reply.end() && found->is_number()) {
        const double seconds = found->get<double>();
        if (std::isfinite(seconds) && seconds > 0) return seconds;
    }
    return static_cast<double>(JWT::DefaultExpirationSeconds);
}

}  // namespace

static const StaticReset kReset{"AuthManager", &AuthManager::ResetForTesting};

// The event is static, so its listeners would outlive the instance if they were not cleared here.
void AuthManager::ResetForTesting() noexcept {
    MonoSingleton<AuthManager>::ResetForTesting();
    AccessTokenRefreshedEvent.Clear();
}

void AuthManager::Init() {
    status = AuthStatus::NotAuthd;
    Load();
}

// GetFromPrefs returns only a token with time left, so no request is needed. Its timer did not
// survive the restart and is started afresh for the remaining seconds.
void AuthManager::Load() {
    accessToken = AccessTokenInfo::GetFromPrefs();
    if (!accessToken) return;
    StartTokenInvalidation();
    status = AuthStatus::Authd;
}

// With no token held the stored copy is deleted, so clearing the member and then calling this
// removes both.
void AuthManager::Save() {
    if (accessToken) {
        accessToken->SaveToPrefs();
    } else {
        AccessTokenInfo::ClearFromPrefs();
    }
}

void AuthManager::RequestAuth() {
    // This branch sets the status and reason itself instead of calling Fail, so being offline
    // writes no error to the log.
    if (!IsOnline()) {
        status = AuthStatus::AuthFailed;
        authFailureReason = std::string(kNoNetReason);
        return;
    }
    StopAuth();
    std::string packedJWT;
    // Signing comes before StartAuth, so a signing error ends in AuthFailed without a request
    // being sent.
    try {
        JWT jwt;
        jwt.issueSeconds = GetIssueTime();
        packedJWT = jwt.Get();
    } catch (const JWTSigningError& error) {
        Fail(error.what());
        return;
    }
    StartAuth(std::move(packedJWT));
}

// The status stays as it was; IsTokenValid turns false because it also looks for a held token.
void AuthManager::ClearToken() {
    accessToken.reset();
    Save();
}

void AuthManager::StartAuth(std::string packedJWT) {
    status = AuthStatus::Authing;
    // Taken before the request goes out: the token's life is counted from
    // before the endpoint issued it, so it is never used past its real end.
    requestDate = engine::DateTime::UtcNow();
    authRoutine = UniversalRoutine::Start(*this, GetAccessRoutine(std::move(packedJWT)), nullptr);
}

void AuthManager::StopAuth() {
    if (!authRoutine) return;
    // The member is emptied before Stop runs, so a second call finds nothing left to stop.
    std::exchange(authRoutine, nullptr)->Stop();
}

void AuthManager::StartTokenInvalidation() {
    // Only one timer may run: one left over from an older token would clear the newer token too
    // early.
    StopTokenInvalidation();
    invalidatorRoutine = UniversalRoutine::Start(*this, TokenInvalidatorRoutine(), nullptr);
}

void AuthManager::StopTokenInvalidation() {
    if (!invalidatorRoutine) return;
    std::exchange(invalidatorRoutine, nullptr)->Stop();
}

// True means that a new request may start, not that a token is held.
bool AuthManager::IsReadyToRequest() const {
    return status != AuthStatus::Authing && IsOnline();
}

bool AuthManager::IsTokenValid() const noexcept {
    return status == AuthStatus::Authd && accessToken.has_value();
}

std::string_view AuthManager::StatusName(AuthStatus value) noexcept {
    switch (value) {
        case AuthStatus::NotAuthd:
            return "NotAuthd";
        case AuthStatus::Authing:
            return "Authing";
        case AuthStatus::Authd:
            return "Authd";
        case AuthStatus::AuthFailed:
            return "AuthFailed";
        case AuthStatus::AuthExpired:
            return "AuthExpired";
    }
    return "NotAuthd";
}

std::int64_t AuthManager::GetIssueTime() {
    // A moment 15,000,000 ticks after the Unix epoch gives 1, since a second has 10,000,000 ticks.
    return (engine::DateTime::UtcNow().Ticks() - engine::kUnixEpochTicks) / engine::kTicksPerSecond;
}

// The signed text is taken by value so that the routine owns it across the frames it waits.
engine::Routine AuthManager::GetAccessRoutine(std::string packedJWT) {
    const SheetAccessSettings& settings = SheetAccessSettings::Current();
    const std::string body = FormBody({{"grant_type", kGrantType}, {"assertion", packedJWT}});
    const std::unique_ptr<engine::WebRequest> request =
        engine::WebRequest::Post(settings.TokenUrl(), body, "application/x-www-form-urlencoded");
    request->Send();
    // Real time keeps a paused or slowed game from stretching the limit. The loop looks at isDone
    // first, so a reply that is there when the deadline passes still counts.
    const double deadline = engine::Time::realtimeSinceStartup() + settings.tokenRequestTimeoutSeconds;
    while (!request->isDone()) {
        if (engine::Time::realtimeSinceStartup() >= deadline) {
            request->Abort();
            Fail("WWW error:\nRequest timeout");
            co_return;
        }
        co_await engine::NextFrame{};
    }
    if (!request->error().empty()) {
        Fail("WWW error:\n" + request->error());
        co_return;
    }
    const std::string& reply = request->text();
    const std::optional<engine::Json> parsed = engine::TryParseJson(reply);
    const bool isObject = parsed && parsed->is_object();
    // For a reply that is not an object this iterator is a mere placeholder; the condition below
    // tests isObject first and so never reads it.
    const auto token = isObject ? parsed->find("access_token") : engine::Json::const_iterator();
    // A token that is not a non-empty text cannot authorise anything, nor be
    // stored and found again: it counts as none returned.
    if (!isObject || token == parsed->end() || !token->is_string() || token->get<std::string>().empty()) {
        Fail(std::string(kNoTokenReturned) + "\n" + reply);
        co_return;
    }
    Adopt(token->get<std::string>(), LifetimeOf(*parsed));
}

engine::Routine AuthManager::TokenInvalidatorRoutine() {
    // Read once, with the fraction dropped: 90.7 s left gives a wait of 90 s.
    const double time = accessToken ? accessToken->ExpirationSeconds() : 0;
    engine::Routine wait = WaitForRealSeconds(time);
    co_await wait;
    // A token request running or failed meanwhile keeps its own status; only
    // the token it would have replaced is gone.
    if (status == AuthStatus::Authd) status = AuthStatus::AuthExpired;
    // The token must go before Save, which would otherwise store it again instead of deleting it.
    accessToken.reset();
    Save();
    Report("Access token expired");
}

// A time of 0 ends in the first step, without waiting a frame.
engine::Routine AuthManager::WaitForRealSeconds(double time) {
    const double start = engine::Time::realtimeSinceStartup();
    while (engine::Time::realtimeSinceStartup() < start + time) co_await engine::NextFrame{};
}

void AuthManager::Fail(std::string reason) {
    status = AuthStatus::AuthFailed;
    authFailureReason = std::move(reason);
    // A reply without a usable token may still carry credentials of some
    // form: the log names the failure, the reason keeps the reply.
    const bool quotesReply = authFailureReason.rfind(kNoTokenReturned, 0) == 0;
    ReportError("Auth failed: " + (quotesReply ? std::string(kNoTokenReturned) : authFailureReason));
}

void AuthManager::Adopt(std::string token, double lifetimeSeconds) {
    // The end counts from the request: sent at 12:00:00 and answered at 12:00:02 with 3600 s, the
    // token ends at 13:00:00. It must be set before the timer starts, because the timer reads its
    // remaining seconds.
    accessToken.emplace(std::move(token), requestDate.AddSeconds(lifetimeSeconds));
    status = AuthStatus::Authd;
    authFailureReason.clear();
    StartTokenInvalidation();
    // Fired after the token and status are set, so a listener can use the new token at once.
    if (AccessTokenRefreshedEvent) AccessTokenRefreshedEvent.Fire();
    Save();
    Report("Access token received, expiring in " + std::to_string(accessToken->ExpirationSeconds()) + " s");
}

void AuthManager::Report(std::string_view text) const {
    if (LogLevelAtLeast(LogLevel::All)) engine::Log(GetTag() + std::string(text));
}

void AuthManager::ReportError(std::string_view text) const {
    if (LogLevelAtLeast(LogLevel::ErrorsOnly)) engine::LogError(GetTag() + std::string(text));
}

}  // namespace Vexmo::GoogleDriveAccess
