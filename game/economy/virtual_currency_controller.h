#pragma once
// The low-level balance store of the two currencies: the saved record's
// `gold` and `diamonds`. No bound is applied and nothing is saved here; the
// callers test affordability and request the save.

#include <string_view>

enum class CurrencyEnum { Gold = 0, Diamond = 1 };

[[nodiscard]] std::string_view ToString(CurrencyEnum currency) noexcept;  // "Gold", "Diamond"

class VirtualCurrencyController {
public:
    // The record's balance; 0 for a value that names no currency.
    [[nodiscard]] static int VirtualCurrencyBalance(CurrencyEnum currency);
    // Overwrites the balance; a value that names no currency is ignored.
    static void SetBalance(CurrencyEnum currency, int amount);
    // Adds the signed amount when addToBalance, and tells analytics either way.
    static void ChangeBalance(CurrencyEnum currency, int amount, bool addToBalance);

    VirtualCurrencyController() = delete;
};
