#pragma once
// An access token of the sheet-access module with the moment it stops being
// used, kept in the stored settings so that it survives a restart until then.
// The expiry is a UTC date-time, stored as its tick count (100 ns since
// 0001-01-01 UTC) in decimal digits: a change of the device's time zone or of
// daylight saving moves neither the token's end nor its comparison.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"

class AccessTokenInfo final {
public:
    static constexpr std::string_view TokenPrefsKey = "AccessToken";
    static constexpr std::string_view TokenExpPrefsKey = "AccessTokenExp";

    AccessTokenInfo(std::string token, engine::DateTime expirationDate);

public:  // queries
    // Whole seconds from now (UTC) until ExpirationDate, the fraction dropped,
    // never below 0.
    [[nodiscard]] int ExpirationSeconds() const;

public:  // stored settings: both keys are written and deleted together
    // Also has the stored settings written out at once.
    void SaveToPrefs() const;
    // None for a missing or empty token, an expiry that is not a tick count,
    // or one that is not later than now. An expired copy stays stored until
    // the next save.
    [[nodiscard]] static std::optional<AccessTokenInfo> GetFromPrefs();
    static void ClearFromPrefs();

    std::string Token;
    engine::DateTime ExpirationDate;  // UTC
};
