// The rater's shipped content: the rating popup built from its layout file
// (the view the popup manager opens, its slide clips, the rating panel's
// three buttons and the thank-you panel's one, all bound to RaterWindow),
// its texts in the English table, and the project parameters it reads.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/services/rater_popup_template.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "game/core/static_reset.h"
#include "game/data/parameter_manager.h"
#include "game/data/string_label.h"
#include "game/player/look/touch_screen_val.h"
#include "game/services/rater_window.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/widgets/animation_helper.h"
#include "tests/data/english_text_ids.h"

namespace {

using Vexmo::ProjectPluginParameters::ParameterManager;

// Works on the shipped content alone, with no saved-state fixture. The engine is a member, so it
// exists before the constructor's body registers content and is destroyed only after the
// destructor's body has cleared the registrations.
class RaterPackTest : public ::testing::Test {
protected:
    RaterPackTest() {
        // Statics left by an earlier test in the same process are cleared before any content is
        // registered.
        ResetGameStatics();
        content::RegisterContent();
    }
    ~RaterPackTest() override {
        // Registrations and scene state are shared by the whole process, so they are dropped here,
        // or the next fixture would start with this one's content.
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }
    engine::Engine engine;
};

TEST_F(RaterPackTest, TheRatingPopupHasBothPanelsBoundToItsWindow) {
    const engine::Template* source = engine::Resources::LoadTemplate("RaterPopup");
    ASSERT_NE(source, nullptr);
    engine::GameObject& popup = engine::Instantiate(*source);
    // The argument true also searches inactive children, so the view is found whether or not its
    // object is switched on.
    const auto* view = popup.GetComponentInChildren<PopupGenericController>(true);
    ASSERT_NE(view, nullptr) << "the popup manager opens it as a generic view";
    ASSERT_NE(view->animationHelper.Get(), nullptr);
    auto* window = popup.GetComponent<RaterWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->raterWindow && window->thanksWindow);
    EXPECT_TRUE(window->raterWindow->activeSelf());
    EXPECT_FALSE(window->thanksWindow->activeSelf()) << "hidden until a low rating";

    const auto* player = popup.GetComponent<engine::Animation>();
    ASSERT_NE(player, nullptr);
    for (const char* clip : {"SlideInTopPopup", "SlideOutTopPopup"}) {
        SCOPED_TRACE(clip);
        const engine::SharedClip found = player->GetClip(clip);
        ASSERT_NE(found, nullptr);
        // The clip's name picks the event to look for: "SlideInTopPopup" contains "In" and must
        // carry the event that ends the opening, while "SlideOutTopPopup" does not and must carry
        // the one that ends the closing.
        const bool opens = std::string(clip).find("In") != std::string::npos;
        EXPECT_NE(found->FindEvent(opens ? "PopupAnimationInEnded" : "PopupAnimationOutEnded"), nullptr);
    }

    struct Case {
        engine::GameObject* panel;
        std::vector<std::string> methods;
    };
    // Buttons name their method by text, so the spelling has to match exactly, "HightAction"
    // included. The lists are compared in order, which means that moving a button within its panel
    // also fails the test.
    const Case panels[] = {{window->raterWindow.Get(), {"Notnow", "LowAction", "HightAction"}},
                           {window->thanksWindow.Get(), {"thanksOK"}}};
    for (const Case& c : panels) {
        SCOPED_TRACE(c.panel->name());
        std::vector<std::string> methods;
        // Inactive children are included because the thank-you panel starts hidden; without that
        // its button might not be listed.
        for (PopupButton* button : c.panel->GetComponentsInChildren<PopupButton>(true)) {
            // The button must point at the window of this very copy of the popup, the component
            // fetched above, for its answer to reach the right panels.
            EXPECT_EQ(button->control.Get(), window);
            methods.push_back(button->methodToCall);
        }
        EXPECT_EQ(methods, c.methods);
    }
}

// A prompt nobody can answer holds the screen it opens on: every button of
// the sliding popups (the rating popup, the sign-in prompt) takes the finger
// put on it, one panel at a time as the player sees them.
TEST_F(RaterPackTest, EveryButtonOfTheSlidingPopupsTakesAFingerOnIt) {
    engine::GameObject& cameraObject = engine::GameObject::Create("GUICamera");
    // One camera serves both directions: it turns a button's position into a screen point, and the
    // touch query then starts from that point through the same camera.
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 4;
    cameraObject.transform().SetPosition({0, 0, -10});
    for (const char* name : {"RaterPopup", "LoginPopup"}) {
        SCOPED_TRACE(name);
        const engine::Template* source = engine::Resources::LoadTemplate(name);
        ASSERT_NE(source, nullptr);
        engine::GameObject& popup = engine::Instantiate(*source);
        std::vector<PopupButton*> buttons = popup.GetComponentsInChildren<PopupButton>(true);
        ASSERT_FALSE(buttons.empty());
        for (PopupButton* button : buttons) {
            SCOPED_TRACE(button->gameObject().GetFullPath());
            // Expects each button to sit directly under its panel, with the other panels as
            // siblings. Only the button's own panel is left active, so a button of another panel
            // at the same place cannot take the touch.
            engine::Transform* panel = button->transform().parent();
            for (engine::Transform* sibling : panel->parent()->Children())
                sibling->gameObject().SetActive(sibling == panel);
            // The finger is put on the button's own position, so the test covers that point and
            // not the edges of the button.
            const engine::Vector3 at = camera.WorldToScreenPoint(button->transform().position());
            const TouchHit hit = FindTouchTarget(&camera, {at.x, at.y}, TouchScreenVal::kQueryLength,
                                                 TouchScreenVal::kWidgetMask);
            // The hit must be this very button. Another widget lying in front of it, or no widget
            // at all, fails here with the button's full path in the trace.
            EXPECT_EQ(hit.widget, static_cast<ITouchTarget*>(button));
            EXPECT_EQ(hit.layer, TouchScreenVal::kPressedLayer);
        }
        // No frame runs inside this loop, so the popup is destroyed at once; otherwise its buttons
        // could still be there to take touches meant for the next popup.
        engine::DestroyImmediate(popup);
    }
}

TEST_F(RaterPackTest, EveryTextOfThePopupIsTranslated) {
    const engine::GameObject& popup = engine::Instantiate(*engine::Resources::LoadTemplate("RaterPopup"));
    const std::set<std::string> texts = data_testing::EnglishTextIds();
    // An empty table is caught first, so a table that failed to load is reported as such and not
    // as a missing translation for each label.
    ASSERT_FALSE(texts.empty()) << "the shipped English table";
    const std::vector<StringLabel*> labels = popup.GetComponentsInChildren<StringLabel>(true);
    // Two panels with two texts each give 4, and the four buttons add one each, which makes 8.
    // Hidden labels are counted too, so a new text in the layout needs this number changed.
    EXPECT_EQ(labels.size(), 8U) << "two texts on each panel and one on each button";
    for (const StringLabel* label : labels) {
        SCOPED_TRACE(label->id);
        EXPECT_TRUE(texts.count(label->id));
    }
}

// Conditions pass when the value is at least the target. With balance and wins in a row staying at
// 0, a target of 1 would never be met and the prompt would never appear. Parameters are held as
// text, so "0" and "true" are compared as strings.
TEST_F(RaterPackTest, TheShippedParametersHoldTheTargetsThatCanBeMet) {
    const ParameterManager& parameters = ParameterManager::Instance();
    EXPECT_EQ(parameters.Get("apprater_cond_minimum_game_balance"), "0") << "nothing moves the balance";
    EXPECT_EQ(parameters.Get("apprater_cond_minimum_win_in_row"), "0") << "nothing moves the wins in a row";
    EXPECT_EQ(parameters.Get("apprater_trigger"), "show_apprater_1");
    EXPECT_EQ(parameters.Get("apprater_enabled"), "true");
}

TEST_F(RaterPackTest, AMissingLayoutFileIsNamedInItsError) {
    const std::filesystem::path root = engine::Resources::ContentRoot();
    // Points the content root at a folder that is not expected to exist, so the layout cannot be
    // read. The old root was copied first because this setting outlives the test.
    engine::Resources::SetContentRoot(std::filesystem::temp_directory_path() / "no-such-content");
    try {
        content::RegisterRaterPopupTemplate();
        // Reached only if registering threw nothing, which would mean that a missing layout goes
        // unnoticed. The error is caught by hand so that its message can be searched for the
        // file's name.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Popups/RaterPopup.json"), std::string::npos)
            << error.what();
    }
    // Later tests in the process load their layouts from this root, so it has to be put back.
    engine::Resources::SetContentRoot(root);
}

}  // namespace
