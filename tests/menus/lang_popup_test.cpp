// The language switch: off on an English device; elsewhere it toggles
// between English and the device language, its caption naming the language
// the next press leads to.

#include "game/menus/lang_popup.h"

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "game/data/string_manager.h"
#include "game/ui/widgets/basic_button.h"
#include "tests/data/energy_test_support.h"

namespace {

using engine::GameObject;

// Builds a LangPopup by hand from three bare objects and checks its button state and caption for a
// given device language. The fixture wires the popup while its object is inactive; each test then
// sets the device language and the current language, and only after that activates the object, so
// the popup starts with both in place.
class LangPopupTest : public energy_testing::EnergyTest {
protected:
    LangPopupTest() {
        content::RegisterContent();  // the font families a language switch loads
        // Must come before AddComponent, so that the popup does not start before its references
        // are wired.
        object.SetActive(false);
        button.AddComponent<BasicButton>();
        caption.AddComponent<engine::TextMesh>();
        popup = &object.AddComponent<LangPopup>();
        popup->Button = engine::Ref<GameObject>(button);
        popup->textButton = engine::Ref<engine::TextMesh>(*caption.GetComponent<engine::TextMesh>());
    }
    // The system language is static and would otherwise stay German for later tests.
    ~LangPopupTest() override { engine::Application::SetSystemLanguage(engine::SystemLanguage::English); }

    [[nodiscard]] const std::string& Caption() const { return popup->textButton->text; }

    // These initialisers run before the constructor body, which can therefore use the objects at
    // once.
    GameObject& object = GameObject::Create("LangPopup");
    GameObject& button = GameObject::Create("LangButton");
    GameObject& caption = GameObject::Create("LangCaption");
    LangPopup* popup = nullptr;
};

TEST_F(LangPopupTest, TogglesBetweenEnglishAndTheDeviceLanguage) {
    engine::Application::SetSystemLanguage(engine::SystemLanguage::German);
    StringManager::SwitchTo("en");
    object.SetActive(true);
    EXPECT_TRUE(popup->PB->btnEnabled);
    EXPECT_EQ(Caption(), "German");

    popup->Switch();
    EXPECT_EQ(StringManager::currentLangId(), "de");
    EXPECT_EQ(Caption(), "English");

    // A second press undoes the first: en to de, then back to en.
    popup->Switch();
    EXPECT_EQ(StringManager::currentLangId(), "en");
    EXPECT_EQ(Caption(), "German");
}

TEST_F(LangPopupTest, AnEnglishDeviceHasNothingToSwitchTo) {
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    StringManager::SwitchTo("en");
    object.SetActive(true);
    EXPECT_FALSE(popup->PB->btnEnabled);
}

}  // namespace
