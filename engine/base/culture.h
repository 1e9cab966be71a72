#pragma once
// Culture records: how numbers and dates are written and read. The invariant
// culture is fixed; the current culture starts as a copy of it and the game may
// replace it (a device language, a test of another locale).

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::vector<int> groupSizes{3};  // right to left; the last repeats, a 0 leaves the rest ungrouped
    std::string negativeSign = "-";
    std::string percentSymbol = "%";
    std::string currencySymbol = "$";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    int numberDecimalDigits = 2;    // "N", "F" without a precision
    int currencyDecimalDigits = 2;  // "C"
    int percentDecimalDigits = 2;   // "P"
    // Layouts of "C" and "P": 'n' is the number, '$' the currency symbol, '%' the
    // percent symbol and '-' the negative sign; other characters are copied.
    std::string currencyPositiveLayout = "$n";
    std::string currencyNegativeLayout = "($n)";
    std::string percentPositiveLayout = "n %";
    std::string percentNegativeLayout = "-n %";
};

struct DateTimeFormat {
    // The general form ("G", and a date-time's default text) is the short date,
    // one blank, then the long time.
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    std::string shortTimePattern = "HH:mm";
    std::string longTimePattern = "HH:mm:ss";
    std::string dateSeparator = "/";  // what '/' in a pattern writes
    std::string timeSeparator = ":";  // what ':' in a pattern writes
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::array<std::string, 7> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> abbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 12> monthNames{"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    std::array<std::string, 12> abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    [[nodiscard]] std::string GeneralPattern() const { return shortDatePattern + " " + longTimePattern; }
};

struct Culture {
    std::string name;  // "" for the invariant culture
    NumberFormat numbers;
    DateTimeFormat dates;
};

[[nodiscard]] const Culture& InvariantCulture() noexcept;

// A snapshot: replacing the current culture never changes one already taken,
// so a format running on another thread keeps a consistent record.
[[nodiscard]] std::shared_ptr<const Culture> CurrentCulture();
void SetCurrentCulture(Culture culture);

}  // namespace engine
