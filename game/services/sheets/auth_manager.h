#pragma once
// The sheet-access module's OAuth 2.0 access token: a signed service-account
// token exchanged at the token endpoint (JWT-bearer grant), kept until it
// expires on a real-time timer, and kept in the stored settings so that it
// survives a restart. One instance, on the object ".AuthManager".
//
// A token held stays held (and stored) while a new one is asked for; only the
// arrival of a new token or the end of its life replaces or clears it. The
// token text and the signed request are never logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"
#include "game/core/mono_singleton.h"
#include "game/services/sheets/access_token_info.h"
#include "game/services/sheets/universal_routine.h"

namespace Vexmo::GoogleDriveAccess {

class AuthManager final : public MonoSingleton<AuthManager> {
public:
    enum class AuthStatus { NotAuthd = 0, Authing = 1, Authd = 2, AuthFailed = 3, AuthExpired = 4 };
    enum class LogLevel { None = 0, ErrorsOnly = 1, All = 2 };

    static constexpr std::string_view kGrantType = "urn:ietf:params:oauth:grant-type:jwt-bearer";
    static constexpr std::string_view kNoNetReason = "No net";
    static constexpr std::string_view kNoTokenReturned = "No token returned:";

    // Raised each time a new token has arrived.
    static inline EventExtensions::EventDelegate<> AccessTokenRefreshedEvent;

public:  // lifecycle
    void Init() override;
    void Load();
    void Save();

public:  // commands
    // Abandons a running token request and starts another; offline it only
    // reports "No net".
    void RequestAuth();
    void ClearToken();
    void StartAuth(std::string packedJWT);
    void StopAuth();
    void StartTokenInvalidation();
    void StopTokenInvalidation();

public:  // queries
    [[nodiscard]] bool IsReadyToRequest() const;
    [[nodiscard]] bool IsTokenValid() const noexcept;
    [[nodiscard]] AuthStatus Status() const noexcept { return status; }
    void SetStatus(AuthStatus value) noexcept { status = value; }
    [[nodiscard]] const std::optional<AccessTokenInfo>& AccessToken() const noexcept { return accessToken; }
    [[nodiscard]] const std::string& AuthFailureReason() const noexcept { return authFailureReason; }
    [[nodiscard]] bool LogLevelAtLeast(LogLevel level) const noexcept { return logLevel >= level; }
    // "NotAuthd", "Authing", "Authd", "AuthFailed", "AuthExpired".
    [[nodiscard]] static std::string_view StatusName(AuthStatus value) noexcept;
    // Whole seconds since 1970-01-01T00:00:00Z, UTC, the fraction dropped.
    [[nodiscard]] static std::int64_t GetIssueTime();

public:  // routines
    // The token exchange, bounded by the settings' time-out in real time.
    [[nodiscard]] engine::Routine GetAccessRoutine(std::string packedJWT);
    [[nodiscard]] engine::Routine TokenInvalidatorRoutine();
    // Ends once `time` seconds of real time have passed since its first step.
    [[nodiscard]] static engine::Routine WaitForRealSeconds(double time);

    static void ResetForTesting() noexcept;

    LogLevel logLevel = LogLevel::All;
    engine::DateTime requestDate;  // UTC start of the last token request
    std::shared_ptr<UniversalRoutine> authRoutine;
    std::shared_ptr<UniversalRoutine> invalidatorRoutine;

private:
    void Fail(std::string reason);
    void Adopt(std::string token, double lifetimeSeconds);
    void Report(std::string_view text) const;
    void ReportError(std::string_view text) const;

    AuthStatus status = AuthStatus::NotAuthd;
    std::optional<AccessTokenInfo> accessToken;
    std::string authFailureReason;
};

}  // namespace Vexmo::GoogleDriveAccess
