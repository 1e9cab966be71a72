// The shipped content holds every tuning value and project parameter the game
// asks for, readable as the reading code reads it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/base/parse.h"
#include "engine/core/resources.h"
#include "game/core/static_reset.h"
#include "game/data/modificators_manager.h"
#include "game/data/parameter_manager.h"

namespace {

using Vexmo::ProjectModificators::ModificatorsManager;
using Vexmo::ProjectPluginParameters::ParameterManager;

// Points the content root at the shipped pack and asks two managers for lists of keys, passing
// when each key is present in the form its check needs. The root and the game's statics are shared
// by the whole process, so the fixture sets them up before each test and puts them back
// afterwards. One test runs the numeric key list and a colour through the tuning manager, the
// other looks up advert and rater keys in the parameter manager. A key the game starts to read is
// covered once it is added to these lists.
class ShippedTuningTest : public ::testing::Test {
protected:
    ShippedTuningTest() {
        // The root changes before the reset, so whatever is loaded after the reset comes from the
        // shipped pack and not from the folder set earlier.
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        ResetGameStatics();
    }
    // Statics are cleared before the old root returns, so values read from the shipped pack do not
    // carry over into a later test that uses another root.
    ~ShippedTuningTest() override {
        ResetGameStatics();
        engine::Resources::SetContentRoot(previousRoot);
    }
    // A member initializer runs before the constructor's body, so this holds the root as it was
    // before SetContentRoot replaced it. Filled in after that call, it would make the destructor
    // restore the shipped folder.
    std::filesystem::path previousRoot = engine::Resources::ContentRoot();
};

// Joins a fixed list of names with families of numbered or composed ones. Each entry must have a
// value that parses as a number, so text values such as GreenTextColorHash stay out and get a
// check of their own. The names go to the lookup exactly as spelled, mixed case included:
// QtePart1Damp stands beside QTEPart1Angle.
std::vector<std::string> NumericTuningKeys() {
    std::vector<std::string> keys = {"ContentVersion",
                                     "StartGoldAmount",
                                     "StartPremiumAmount",
                                     "MaximumEnergy",
                                     "EnergyRefillTime",
                                     "MaximumNotificationEnergy",
                                     "RemainingDiamondsAfterIAP",
                                     "SliderDiamonds",
                                     "DiamondGoldMult",
                                     "AdditionalCostPerDino",
                                     "ItemHelperPopupCnt",
                                     "TutorialGunID",
                                     "StarterPackEndTimeLock",
                                     "StarterPackDuration",
                                     "StarterPackAfterNMissionsPlayedPopUp",
                                     "LimitedTimeOfferDuration",
                                     "LimitedTimeOfferAfterNMissionsPlayedPopUp",
                                     "LastChanceOfferTime",
                                     "DiamondsPromo",
                                     "DiamondsPromoDay",
                                     "DiamondsPromoDuration",
                                     "DiamondDiscountLowAmount",
                                     "ExtraCash",
                                     "ExtraCashDuration",
                                     "ExtraCashInactivityNeededToActivate",
                                     "NotifRestrictedHourMin",
                                     "NotifRestrictedHourMax",
                                     "ExtraCashNotifHour",
                                     "DailyRewardNotifHour",
                                     "DailyMissionNotifHour",
                                     "DailyHuntNewNotif",
                                     "XToYMultiplier",
                                     "MinGamepadSensitivity",
                                     "MaxGamepadSensitivity",
                                     "minGunSwaySpeed",
                                     "maxGunSwaySpeed",
                                     "swayAmount",
                                     "PlayerMoveSpeed",
                                     "zoomGestureTime",
                                     "CrosshairEnlargeSpeed",
                                     "CrosshairShrinkSpeed",
                                     "CrosshairMaxStabilityMaxSize",
                                     "CrosshairMaxStabilityMinSize",
                                     "CrosshairMinStabilityMaxSize",
                                     "CrosshairMinStabilityMinSize",
                                     "StabilityRangeMin",
                                     "StabilityRangeMax",
                                     "StunTime",
                                     "StunTimeBoss",
                                     "SpeedBoostTime",
                                     "minDinoStopTime",
                                     "maxDinoStopTime",
                                     "CrystalBulletModDmg",
                                     "SM_BossDesiredShotDmgChange",
                                     "SM_BossOtherShotDmgChange",
                                     "SM_BossOtherShotBonusGold",
                                     "QTEMaxPenalties",
                                     "QTEWinsCount",
                                     "QTEFailsCount",
                                     "QTEPenalty",
                                     "QTEPart1ClickForce",
                                     "QTEPart1MaxProgress",
                                     "QtePart1Damp",
                                     "QTEPart1DropSpeed",
                                     "QTEPart1DropSpeedWinInRow",
                                     "QTEPart1DropSpeedFailInRow",
                                     "QTEPart1Angle",
                                     "QTEPart1AngleWinInRow",
                                     "QTEPart1AngleFailInRow",
                                     "QTEPart2SuccessRadius",
                                     "QTEPart2SuccessRadiusWinInRow",
                                     "QTEPart2SuccessRadiusFailInRow",
                                     "QteLastRequiredDinoMod",
                                     "QteOrganModHead",
                                     "QteOrganModBrain",
                                     "QteOrganModHeart",
                                     "QteOrganModLung",
                                     "QteOrganModNoReq",
                                     "QTEDaysInactive",
                                     "QTEDaysInactiveAngle",
                                     "QTEDaysInactiveRadius",
                                     "QTEDaysInactiveDropSpeed"};
    // Tiers count from 1, giving ten keys from SliderGold_Tier1 to shareOrVideoEnergy_Tier5.
    for (int tier = 1; tier <= 5; ++tier) {
        keys.push_back("SliderGold_Tier" + std::to_string(tier));
        keys.push_back("shareOrVideoEnergy_Tier" + std::to_string(tier));
    }
    // Covers Gun_Zoom_Speed_1 to Gun_Zoom_Speed_14. The bound is fixed here, so a key numbered 15
    // is checked only after it is raised.
    for (int gun = 1; gun <= 14; ++gun) keys.push_back("Gun_Zoom_Speed_" + std::to_string(gun));
    // Two kinds, five zones and two endings make twenty keys, for example SM_All + BodyShot +
    // DmgChange gives SM_AllBodyShotDmgChange.
    for (const char* kind : {"SM_All", "SM_Zombie"}) {
        for (const char* zone : {"BodyShot", "HeadShot", "BrainShot", "HeartShot", "LungShot"}) {
            keys.push_back(std::string(kind) + zone + "DmgChange");
            keys.push_back(std::string(kind) + zone + "BonusGold");
        }
    }
    return keys;
}

TEST_F(ShippedTuningTest, BuiltInTableHoldsEveryKeyTheGameReads) {
    // The platform string is checked first, so a run under another platform shows that ahead of
    // any key failures that follow.
    EXPECT_EQ(ModificatorsManager::GetCurrentPlatformString(), "and");
    const ModificatorsManager& tuning = ModificatorsManager::Instance();
    for (const std::string& key : NumericTuningKeys()) {
        SCOPED_TRACE(key);
        // The parse gives an empty optional for text that is no number, and the raw text is
        // printed to show what was found. Whole numbers and fractions both pass, so this does not
        // prove that a key suits an integer read. EXPECT lets the loop go on, so one run reports
        // every bad key.
        EXPECT_TRUE(engine::TryParseFloat(tuning.Get(key)).has_value()) << tuning.Get(key);
    }
    // The loop has already parsed this key as a float; here it is read through GetInt and must
    // also be above zero.
    EXPECT_GT(tuning.GetInt("ContentVersion"), 0);
    // A colour is text with a leading '#', which the float parse above would reject, so it is
    // tested apart from the numeric keys.
    EXPECT_EQ(tuning.Get("GreenTextColorHash").front(), '#');
}

TEST_F(ShippedTuningTest, ProjectParametersHoldTheAdvertAndRaterKeys) {
    EXPECT_EQ(ParameterManager::GetCurrentPlatformString(), "and");
    const ParameterManager& parameters = ParameterManager::Instance();
    // These keys are looked up one at a time and must have a value: an entry that is present but
    // empty fails.
    for (const char* key : {"ads_admob_fs_entry", "ads_admob_fs_ingame", "ads_admob_fs_video",
                            "ads_admob_fs_app_id", "ad_tag_url"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(parameters.Get(key).empty());
    }
    // The predicate sees only the key, so the result gathers every parameter with this prefix,
    // whatever its value.
    const auto rater = parameters.GetAll([](const std::string& key) { return key.starts_with("apprater_"); });
    for (const char* key :
         {"apprater_config_id", "apprater_trigger", "apprater_config_url", "apprater_enabled",
          "apprater_link", "apprater_cond_gamesession", "apprater_cond_game_counter",
          "apprater_cond_minimum_game_balance", "apprater_cond_minimum_win_in_row"}) {
        SCOPED_TRACE(key);
        // Presence alone is required here, so a rater key with an empty value passes, unlike the
        // advert keys above.
        EXPECT_TRUE(rater.contains(key));
    }
}

}  // namespace
