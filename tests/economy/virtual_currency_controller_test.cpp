// The balance store: which record member each currency reaches, and that a
// value naming no currency reaches none.

#include "game/economy/virtual_currency_controller.h"

#include <gtest/gtest.h>

#include "tests/data/prefs_test_support.h"

namespace {

class VirtualCurrencyControllerTest : public prefs_testing::SavedStateTest {
protected:
    VirtualCurrencyControllerTest() {
        // The menu state is set up before the record is loaded, and the fixture keeps a pointer to
        // that record, so a test sees the store's writes without reading them back through the
        // store.
        PlayerInMenu();
        record = &LoadFresh();
        // The two balances differ, so a currency that reached the other's member would show up as
        // 9 instead of 70.
        record->gold = 70;
        record->diamonds = 9;
    }
    PrefsContainer* record = nullptr;
};

// An enum class has a fixed underlying type, so casting an unlisted value to it is well defined.
constexpr auto kNoCurrency = static_cast<CurrencyEnum>(2);

TEST_F(VirtualCurrencyControllerTest, EachCurrencyReadsAndWritesItsOwnBalance) {
    EXPECT_EQ(VirtualCurrencyController::VirtualCurrencyBalance(CurrencyEnum::Gold), 70);
    EXPECT_EQ(VirtualCurrencyController::VirtualCurrencyBalance(CurrencyEnum::Diamond), 9);
    EXPECT_EQ(VirtualCurrencyController::VirtualCurrencyBalance(kNoCurrency), 0);

    VirtualCurrencyController::SetBalance(CurrencyEnum::Diamond, 4);
    VirtualCurrencyController::SetBalance(kNoCurrency, 1000);
    EXPECT_EQ(record->gold, 70);
    EXPECT_EQ(record->diamonds, 4);
}

TEST_F(VirtualCurrencyControllerTest, ChangesAreSignedUnboundedAndOnlyWhenAskedFor) {
    // The amount is added with its sign and not clamped at 0: 70 - 100 gives -30. With false as
    // the last argument the balance stays as it was.
    VirtualCurrencyController::ChangeBalance(CurrencyEnum::Gold, -100, true);
    VirtualCurrencyController::ChangeBalance(CurrencyEnum::Diamond, 5, false);
    VirtualCurrencyController::ChangeBalance(kNoCurrency, 5, true);
    EXPECT_EQ(record->gold, -30);  // callers test affordability, not the store
    EXPECT_EQ(record->diamonds, 9);
    EXPECT_EQ(ToString(CurrencyEnum::Gold), "Gold");
    EXPECT_EQ(ToString(CurrencyEnum::Diamond), "Diamond");
}

}  // namespace
