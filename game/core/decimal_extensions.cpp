/*
 * Formats an amount in the style of a culture that uses the given currency, found through a map
 * that is built once and ignores letter case.
 */
#include "game/core/decimal_extensions.h"

#include <algorithm>

#include "engine/base/number_text.h"
#include "engine/base/specific_cultures.h"

namespace {

// Folds ASCII letters only, which is enough to make "usd" and "USD" the same key.
char Folded(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool DecimalExtensions::IgnoreCaseLess::operator()(std::string_view a, std::string_view b) const noexcept {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Folded(x) < Folded(y); });
}

const DecimalExtensions::CultureMap& DecimalExtensions::ISOCurrenciesToACultureMap() {
    static const CultureMap map = [] {
        CultureMap made;
        // emplace keeps the first culture of each currency's group.
        for (const engine::SpecificCulture& specific : engine::SpecificCultures()) {
            // The map stores a pointer to the culture, so the engine's table has to outlive it.
            made.emplace(specific.isoCurrencySymbol, &specific.culture);
        }
        return made;
    }();
    return map;
}

std::string DecimalExtensions::FormatCurrency(double amount, std::string_view currencyCode) {
    const CultureMap& map = ISOCurrenciesToACultureMap();
    if (const auto found = map.find(currencyCode); found != map.end()) {
        return engine::FormatNumber(amount, "C", found->second->numbers);
    }
    // An unknown code still gives a readable amount, with two decimals but no currency sign.
    return engine::FormatNumber(amount, "0.00");
}
