/*
 * Writes an integer as grouped text through the engine's number formatter.
 */
#include "game/core/int_extensions.h"

#include "engine/base/number_text.h"

std::string IntExtensions::ToStringCurrency(int value, const engine::NumberFormat& format) {
    return engine::FormatNumber(value, "N0", format);
}
