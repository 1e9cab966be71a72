// The shipped privacy-policy window: the settings, the layout and the built-in
// text as the pack holds them, the window waiting inactive in the menu scene
// behind its start control, and what the start control opens.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "content/code/services/privacy_policy_window.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tester.h"
#include "game/core/static_reset.h"
#include "game/data/string_manager.h"
#include "game/services/privacy_policy.h"
#include "game/services/privacy_policy_settings.h"

namespace {

using Vexmo::Other::Info::PrivacyPolicy;
using Vexmo::Other::Info::PrivacyPolicySettings;

// The engine member is constructed before the constructor body and destroyed after the destructor
// body, so the registrations and resets below run while it exists. Preferences are cleared at both
// ends, because a marker left over from one test would close the window of the next.
class PrivacyPolicyPackTest : public ::testing::Test {
protected:
    PrivacyPolicyPackTest() {
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        content::RegisterContent();
    }
    ~PrivacyPolicyPackTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        engine::Prefs::ResetForTesting();
        ResetGameStatics();
    }
    engine::Engine engine;
};

TEST_F(PrivacyPolicyPackTest, ThePackHoldsTheSettingsTheLayoutAndTheBuiltInText) {
    const PrivacyPolicySettings settings = PrivacyPolicySettings::Load();
    // rfind with position 0 can match only at the very start, so a result of 0 means the address
    // begins with https.
    EXPECT_EQ(settings.url.rfind("https://", 0), 0u) << settings.url;
    const auto text = engine::Resources::LoadText(PrivacyPolicy::kBuiltInTextPath);
    ASSERT_TRUE(text);
    EXPECT_NE(text->text.find("\r\n\r\n"), std::string::npos) << "paragraphs are separated by CR LF CR LF";
    // In a CR LF CR LF separator a carriage return stands between the two line feeds, so this
    // search does not hit it. Only bare line feeds match, and ParseData would leave those inside
    // one paragraph.
    EXPECT_EQ(text->text.find("\n\n"), std::string::npos) << "no bare line feeds that would not split";

    const auto layout = engine::Resources::LoadText(content::kPrivacyPolicyLayoutFile);
    ASSERT_TRUE(layout);
    const content::PrivacyPolicyWindowLayout read = content::ReadPrivacyPolicyLayout(layout->text);
    EXPECT_EQ(read.textErrorConnection, "No internet connection.");
    EXPECT_EQ(read.textErrorUnexpected, "Unexpected error occurred.");
}

TEST_F(PrivacyPolicyPackTest, TheWindowWaitsInTheMenuBehindItsStartControl) {
    engine::SceneManager::LoadScene("MenuNEW");
    engine.RunFrame();
    engine::GameObject* button = engine::GameObject::Find("PrivacyPolicyButton");
    ASSERT_NE(button, nullptr);
    PrivacyPolicy* window = nullptr;
    // The loop asks each root itself and not its children, so this passes only while the window
    // sits at the top level of the scene.
    for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects())
        if (auto* found = root->GetComponent<PrivacyPolicy>()) window = found;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->gameObject().activeSelf());

    ASSERT_TRUE(engine::UiTester::Click(*button->GetComponentInChildren<engine::Button>()));
    EXPECT_TRUE(window->gameObject().activeInHierarchy());
    // Opening is not yet showing the policy: the start button and the introduction are still
    // visible and the scroll view is hidden. Show turns the first two off when the download
    // begins.
    EXPECT_TRUE(window->startButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(window->initialTextObject->gameObject().activeInHierarchy());
    EXPECT_FALSE(window->initialTextObject->text.empty());
    EXPECT_FALSE(window->scroll->activeSelf());
    EXPECT_EQ(window->url, PrivacyPolicySettings::Load().url);
    EXPECT_NE(window->paragraphPrefab, nullptr);
}

TEST_F(PrivacyPolicyPackTest, AnAcceptedPolicyClosesTheWindowWhenTheStartControlOpensIt) {
    engine::Prefs::SetInt(PrivacyPolicy::kAcceptedKey, 1);
    int closes = 0;
    // Adding 1 for an acceptance and 100 for a refusal lets one number check both count and value:
    // 1 is a single acceptance, 2 would be two of them, 100 a refusal.
    PrivacyPolicy::onClosed.Add(closes, [&](bool accepted) { closes += accepted ? 1 : 100; });
    engine::SceneManager::LoadScene("MenuNEW");
    engine.RunFrame();
    EXPECT_EQ(closes, 0) << "an inactive window is not yet created";
    engine::GameObject* button = engine::GameObject::Find("PrivacyPolicyButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::UiTester::Click(*button->GetComponentInChildren<engine::Button>()));
    // No frame has run since the click, so the event must be raised within the click itself. The
    // frame below completes the destruction, after which no root carries the component.
    EXPECT_EQ(closes, 1);
    engine.RunFrame();
    for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects())
        EXPECT_EQ(root->GetComponent<PrivacyPolicy>(), nullptr);
}

// The window's fixed texts show the player's language and follow a change of it.
TEST_F(PrivacyPolicyPackTest, TheWindowsTextsFollowThePlayersLanguage) {
    engine::SceneManager::LoadScene("MenuNEW");
    engine.RunFrame();
    engine::GameObject* button = engine::GameObject::Find("PrivacyPolicyButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::UiTester::Click(*button->GetComponentInChildren<engine::Button>()));
    PrivacyPolicy* window = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects())
        if (auto* found = root->GetComponent<PrivacyPolicy>()) window = found;
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* path;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {"IntroText", "Before you play, please read our privacy policy.", "Bitte lies vor dem Spielen"},
        {"StartButton/Label", "Read the privacy policy", "Datenschutzerklärung lesen"},
        {"CloseButton/Label", "Accept", "Akzeptieren"},
    };
    // Looks the label up anew at each call, so the second loop sees what the switch has changed. A
    // path that leads nowhere gives a readable failure instead of a null dereference.
    auto text = [&](const Case& c) {
        engine::Transform* found = window->transform().Find(c.path);
        return found ? found->gameObject().GetComponent<engine::Text>()->text : std::string("(missing)");
    };
    for (const Case& c : cases) EXPECT_EQ(text(c).rfind(c.english, 0), 0u) << c.path << ": " << text(c);
    // No frame runs before the second loop, so the labels must already carry the new language when
    // SwitchTo returns.
    StringManager::SwitchTo("de");
    for (const Case& c : cases) EXPECT_EQ(text(c).rfind(c.german, 0), 0u) << c.path << ": " << text(c);
}

}  // namespace
