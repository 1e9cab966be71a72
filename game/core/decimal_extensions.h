#pragma once
// Amounts of money as text in the culture of their currency. Nothing in the
// game calls it yet: the store's prices arrive formatted by the store.

#include <map>
#include <string>
#include <string_view>

#include "engine/base/culture.h"

class DecimalExtensions final {
public:
    // Ordinal, without regard to case, so "eur" finds "EUR".
    struct IgnoreCaseLess {
        using is_transparent = void;
        [[nodiscard]] bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    using CultureMap = std::map<std::string, const engine::Culture*, IgnoreCaseLess>;

    // Each ISO 4217 code to the first specific culture (in the device's order)
    // whose region pays in it; built at the first use.
    [[nodiscard]] static const CultureMap& ISOCurrenciesToACultureMap();

    // "C" in the currency's culture (its symbol and layout) when the code is
    // known, otherwise "0.00" in the current culture. The base library's
    // decimal is a double here: amounts of money keep their cents exactly up
    // to about 10^13.
    [[nodiscard]] static std::string FormatCurrency(double amount, std::string_view currencyCode);

    DecimalExtensions() = delete;
};
