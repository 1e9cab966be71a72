/*
 * Holds a fixed table of cultures with their number and currency habits and serves it as a
 * read-only span. Rows keeps the data as compact literals, Build copies each row into a full
 * SpecificCulture, and SpecificCultures runs Build once, on the first call, and keeps the result.
 * Both tables are function-local statics, so they are initialized on first use, even when several
 * threads ask at once. Table order is kept from Rows to the span.
 */
#include "engine/base/specific_cultures.h"

#include <vector>

namespace engine {
namespace {

// An aggregate filled by position, so a new field or a changed order here touches every row below.
// The pointers refer to string literals, which live as long as the program.
struct Row {
    const char* name;
    const char* iso;
    const char* symbol;
    const char* decimalSeparator;
    const char* groupSeparator;
    const char* positiveLayout;  // 'n' the number, '$' the symbol, '-' the sign
    const char* negativeLayout;
    int currencyDigits;
    // Last so that rows can leave it out and get groups of three; only en-IN sets its own, for the
    // Indian habit of writing 12,34,567.
    std::vector<int> groupSizes{3};
};

// U+00A0 and U+202F: the blanks that must not break between digits.
constexpr const char* kNoBreakSpace = "\u00A0";
constexpr const char* kNarrowNoBreakSpace = "\u202F";

// Add a row at its ordinal place by name, since nothing sorts the table later. Currency codes
// repeat: a search from the front for EUR meets de-AT first. The layouts place the minus sign
// differently, so -5 with "$ -n" has it after the symbol and the blank, and with "$n-" at the very
// end.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"ar-SA", "SAR", "\u0631.\u0633.\u200F", ".", ",", "$ n", "$n-", 2},
        {"cs-CZ", "CZK", "K\u010D", ",", kNoBreakSpace, "n $", "-n $", 2},
        {"da-DK", "DKK", "kr.", ",", ".", "n $", "-n $", 2},
        {"de-AT", "EUR", "\u20AC", ",", ".", "$ n", "-$ n", 2},
        {"de-CH", "CHF", "CHF", ".", "\u2019", "$ n", "$-n", 2},
        {"de-DE", "EUR", "\u20AC", ",", ".", "n $", "-n $", 2},
        {"en-AU", "AUD", "$", ".", ",", "$n", "-$n", 2},
        {"en-CA", "CAD", "$", ".", ",", "$n", "-$n", 2},
        {"en-GB", "GBP", "\u00A3", ".", ",", "$n", "-$n", 2},
        {"en-IN", "INR", "\u20B9", ".", ",", "$n", "-$n", 2, {3, 2}},
        {"en-US", "USD", "$", ".", ",", "$n", "-$n", 2},
        {"es-ES", "EUR", "\u20AC", ",", ".", "n $", "-n $", 2},
        {"es-MX", "MXN", "$", ".", ",", "$n", "-$n", 2},
        {"fr-CA", "CAD", "$", ",", kNoBreakSpace, "n $", "-n $", 2},
        {"fr-FR", "EUR", "\u20AC", ",", kNarrowNoBreakSpace, "n $", "-n $", 2},
        {"hu-HU", "HUF", "Ft", ",", kNoBreakSpace, "n $", "-n $", 2},
        {"id-ID", "IDR", "Rp", ",", ".", "$n", "-$n", 2},
        {"it-IT", "EUR", "\u20AC", ",", ".", "n $", "-n $", 2},
        {"ja-JP", "JPY", "\uFFE5", ".", ",", "$n", "-$n", 0},
        {"ko-KR", "KRW", "\u20A9", ".", ",", "$n", "-$n", 0},
        {"nb-NO", "NOK", "kr", ",", kNoBreakSpace, "$ n", "-$ n", 2},
        {"nl-NL", "EUR", "\u20AC", ",", ".", "$ n", "$ -n", 2},
        {"pl-PL", "PLN", "z\u0142", ",", kNoBreakSpace, "n $", "-n $", 2},
        {"pt-BR", "BRL", "R$", ",", ".", "$ n", "-$ n", 2},
        {"pt-PT", "EUR", "\u20AC", ",", kNoBreakSpace, "n $", "-n $", 2},
        {"ru-RU", "RUB", "\u20BD", ",", kNoBreakSpace, "n $", "-n $", 2},
        {"sv-SE", "SEK", "kr", ",", kNoBreakSpace, "n $", "-n $", 2},
        {"th-TH", "THB", "\u0E3F", ".", ",", "$n", "-$n", 2},
        {"tr-TR", "TRY", "\u20BA", ",", ".", "$n", "-$n", 2},
        {"uk-UA", "UAH", "\u20B4", ",", kNoBreakSpace, "n $", "-n $", 2},
        {"vi-VN", "VND", "\u20AB", ",", ".", "n $", "-n $", 0},
        {"zh-CN", "CNY", "\u00A5", ".", ",", "$n", "-$n", 2},
        {"zh-TW", "TWD", "$", ".", ",", "$n", "-$n", 2},
    };
    return rows;
}

std::vector<SpecificCulture> Build() {
    std::vector<SpecificCulture> cultures;
    for (const Row& row : Rows()) {
        // The reference is good only until the next emplace_back, which may move the elements, so
        // it is taken anew for each row.
        SpecificCulture& made = cultures.emplace_back();
        made.culture.name = row.name;
        made.isoCurrencySymbol = row.iso;
        // Whatever is not assigned below keeps the value a new Culture starts with.
        NumberFormat& numbers = made.culture.numbers;
        numbers.decimalSeparator = row.decimalSeparator;
        numbers.groupSeparator = row.groupSeparator;
        numbers.groupSizes = row.groupSizes;
        numbers.currencySymbol = row.symbol;
        numbers.currencyPositiveLayout = row.positiveLayout;
        numbers.currencyNegativeLayout = row.negativeLayout;
        numbers.currencyDecimalDigits = row.currencyDigits;
    }
    return cultures;
}

}  // namespace

// The span views a static vector that is not changed after it is built, so callers may hold on to
// it while the program runs.
std::span<const SpecificCulture> SpecificCultures() {
    static const std::vector<SpecificCulture> cultures = Build();
    return cultures;
}

}  // namespace engine
