#pragma once
// Date-times kept as texts in the saved record. Every writer uses one
// invariant form, so a record written under one culture reads under another;
// texts from older saves, written in the device culture's general form, are
// still read.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"

class StoredDate {
public:
    static constexpr std::string_view kFormat = "MM/dd/yyyy HH:mm:ss";

    [[nodiscard]] static std::string ToText(const engine::DateTime& date);
    [[nodiscard]] static std::string NowText();
    // The invariant form first, then the current culture's general form.
    [[nodiscard]] static std::optional<engine::DateTime> Parse(std::string_view text);

    StoredDate() = delete;
};
