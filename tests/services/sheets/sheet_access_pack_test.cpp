// The shipped settings of the sheet-access module: read from the pack, with
// the drive's host and the key's resource path, and neither a key nor its
// password in the pack, so a token cannot be signed from what ships.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "engine/base/json_fields.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/core/static_reset.h"
#include "game/services/sheets/jwt.h"
#include "game/services/sheets/sheet_access_settings.h"

namespace sheet_access_pack_test_cases {

using Vexmo::GoogleDriveAccess::JWT;
using Vexmo::GoogleDriveAccess::JWTSigningError;
using Vexmo::GoogleDriveAccess::SheetAccessSettings;

// Stands on the real content pack and not on the shared sheets fixture, whose test key and host
// would hide what ships.
class SheetAccessPackTest : public ::testing::Test {
protected:
    // The statics are reset before registering, so settings or a password left by an earlier test
    // cannot pass for shipped ones.
    SheetAccessPackTest() {
        ResetGameStatics();
        content::RegisterContent();
    }
    // Runs even when an assertion ends the test early, so later tests do not see the pack's
    // registrations.
    ~SheetAccessPackTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        ResetGameStatics();
    }
};

TEST_F(SheetAccessPackTest, TheSettingsShipWithoutKeyOrPassword) {
    const auto shipped = engine::Resources::LoadText(SheetAccessSettings::kResourcePath);
    // Needed because the values below equal the built-in defaults, and they might match even with
    // no settings in the pack.
    ASSERT_TRUE(shipped.has_value()) << "the pack holds the module's settings";
    const SheetAccessSettings& settings = SheetAccessSettings::Current();
    EXPECT_EQ(settings.apiHost, "https://www.googleapis.com");
    EXPECT_EQ(settings.certificatePath, "key");
    EXPECT_EQ(settings.tokenRequestTimeoutSeconds, 30);
    EXPECT_EQ(JWT::DefaultAud(), "https://www.googleapis.com/oauth2/v3/token");
    // Leaving out the first letter catches both "Password" and "password".
    EXPECT_EQ(shipped->text.find("assword"), std::string::npos);
    EXPECT_FALSE(engine::Resources::LoadBytes(settings.certificatePath).has_value()) << "no key ships";
    EXPECT_THROW((void)JWT("a", "b", "c", 0).Get(), JWTSigningError);
}

TEST_F(SheetAccessPackTest, BadSettingsAreRefusedOrFallBack) {
    // A time-out of 0 falls back to 30 s, while 90 is taken as given.
    EXPECT_EQ(
        SheetAccessSettings::FromJson(R"({"tokenRequestTimeoutSeconds": 0})").tokenRequestTimeoutSeconds, 30);
    EXPECT_EQ(
        SheetAccessSettings::FromJson(R"({"tokenRequestTimeoutSeconds": 90})").tokenRequestTimeoutSeconds,
        90);
    // A missing host gets the default, but one of the wrong type is an error.
    EXPECT_EQ(SheetAccessSettings::FromJson("{}").apiHost, "https://www.googleapis.com");
    EXPECT_THROW((void)SheetAccessSettings::FromJson(R"({"apiHost": 5})"), engine::JsonError);
    EXPECT_THROW((void)SheetAccessSettings::FromJson("[]"), engine::JsonError);
}

}  // namespace sheet_access_pack_test_cases
