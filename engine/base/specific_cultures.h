#pragma once
// The specific cultures (a language in a region) the device knows, each with
// the ISO 4217 code of its region's currency, in the platform's order: by name,
// ordinally. A phone knows hundreds; this table holds the regions of the
// game's languages and the larger store markets, which is what a price shown
// in a culture's currency needs. Numbers follow each culture's own habits;
// dates are left as the invariant culture's, since nothing asks for them here.

#include <span>
#include <string>

#include "engine/base/culture.h"

namespace engine {

struct SpecificCulture {
    Culture culture;
    std::string isoCurrencySymbol;  // "EUR", "USD", ...
};

[[nodiscard]] std::span<const SpecificCulture> SpecificCultures();

}  // namespace engine
