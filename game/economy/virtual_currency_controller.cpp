/*
 * Reads and writes the two balances in the player's saved record and reports changes to analytics.
 * Each switch has no default branch, so a value outside the enum falls through to an empty name, a
 * zero balance or no write.
 */
#include "game/economy/virtual_currency_controller.h"

#include "game/data/player_data.h"
#include "game/services/swrve_events_controller.h"

std::string_view ToString(CurrencyEnum currency) noexcept {
    switch (currency) {
        case CurrencyEnum::Gold:
            return "Gold";
        case CurrencyEnum::Diamond:
            return "Diamond";
    }
    return {};
}

int VirtualCurrencyController::VirtualCurrencyBalance(CurrencyEnum currency) {
    switch (currency) {
        case CurrencyEnum::Gold:
            return PlayerData::prefs().gold;
        case CurrencyEnum::Diamond:
            return PlayerData::prefs().diamonds;
    }
    return 0;
}

// Stores the amount as given and sends no analytics event, unlike ChangeBalance.
void VirtualCurrencyController::SetBalance(CurrencyEnum currency, int amount) {
    switch (currency) {
        case CurrencyEnum::Gold:
            PlayerData::prefs().gold = amount;
            break;
        case CurrencyEnum::Diamond:
            PlayerData::prefs().diamonds = amount;
            break;
    }
}

void VirtualCurrencyController::ChangeBalance(CurrencyEnum currency, int amount, bool addToBalance) {
    if (addToBalance) {
        switch (currency) {
            case CurrencyEnum::Gold:
                PlayerData::prefs().AddGold(amount);
                break;
            case CurrencyEnum::Diamond:
                PlayerData::prefs().AddDiamond(amount);
                break;
        }
    }
    // Sent with the sign kept, and also when addToBalance is false and the balance was left alone.
    SwrveEventsController::CurrencyGiven(ToString(currency), amount);
}
