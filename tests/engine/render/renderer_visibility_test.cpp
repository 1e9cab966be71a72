/*
 * Sets a renderer's visibility by hand and checks which OnShown and OnHidden callbacks reach the
 * components beside it. Listeners append their label and the event to the static list behind
 * Heard(), so one comparison covers who was told, how often and in what order. The list outlives a
 * test, so SetUp empties it, and tests that make several changes empty it again before the one
 * they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

struct Listener : engine::Component {
    explicit Listener(std::string label = "l") : label(std::move(label)) {}
    void OnShown() override { Heard().push_back(label + ".OnShown"); }
    void OnHidden() override { Heard().push_back(label + ".OnHidden"); }
    std::string label;
};

struct Thrower : engine::Component {
    void OnShown() override { throw std::runtime_error("boom"); }
};

class RendererVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Heard().clear();
        object = &GameObject::Create("enemy");
        object->AddComponent<Listener>("a");
        renderer = &object->AddComponent<SpriteRenderer>();
        // The listeners stand on both sides of the renderer and b is disabled, so a notification
        // that skipped disabled components, or those added before or after the renderer, would
        // show.
        object->AddComponent<Listener>("b").SetEnabled(false);
    }
    engine::Engine engine;
    GameObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(RendererVisibilityTest, ChangesReachEveryComponentOfTheObject) {
    struct Step {
        const char* name;
        bool visible;
        std::vector<std::string> heard;
    };
    // The steps share one renderer and depend on their order: each starts from the visibility the
    // one before left.
    const Step steps[] = {
        {"starts hidden: hiding again says nothing", false, {}},
        {"shown: every component, disabled ones too, in order", true, {"a.OnShown", "b.OnShown"}},
        {"shown again: nothing", true, {}},
        {"hidden", false, {"a.OnHidden", "b.OnHidden"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Heard().clear();
        renderer->SetVisible(step.visible);
        EXPECT_EQ(renderer->isVisible(), step.visible);
        EXPECT_EQ(Heard(), step.heard);
    }
}

TEST_F(RendererVisibilityTest, ARendererThatStopsRunningIsHidden) {
    struct Case {
        const char* name;
        void (*stop)(GameObject&, SpriteRenderer&);
        void (*restart)(GameObject&, SpriteRenderer&);
    };
    const Case cases[] = {
        {"disabled", [](GameObject&, SpriteRenderer& r) { r.SetEnabled(false); },
         [](GameObject&, SpriteRenderer& r) { r.SetEnabled(true); }},
        {"object deactivated", [](GameObject& o, SpriteRenderer&) { o.SetActive(false); },
         [](GameObject& o, SpriteRenderer&) { o.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each case, since a restarted renderer stays hidden; the clear then drops the
        // OnShown entries this makes.
        renderer->SetVisible(true);
        Heard().clear();
        c.stop(*object, *renderer);
        EXPECT_FALSE(renderer->isVisible());
        EXPECT_EQ(Heard(), (std::vector<std::string>{"a.OnHidden", "b.OnHidden"}));
        Heard().clear();
        c.restart(*object, *renderer);
        EXPECT_FALSE(renderer->isVisible()) << "until the next visibility pass";
        EXPECT_TRUE(Heard().empty());
    }
}

TEST_F(RendererVisibilityTest, AFailingListenerDoesNotStopTheOthers) {
    GameObject& other = GameObject::Create("other");
    other.AddComponent<Thrower>();
    auto& sprite = other.AddComponent<SpriteRenderer>();
    // Added after the Thrower, so c hears OnShown only if the notification goes on past the
    // exception.
    other.AddComponent<Listener>("c");
    // Muted because the failure is expected here; the setting is turned back on after the capture
    // ends.
    engine::SetLogToStandardError(false);
    {
        engine::LogCapture log;
        sprite.SetVisible(true);
        EXPECT_TRUE(log.Contains("boom")) << "logged as the engine logs a failed callback";
    }
    engine::SetLogToStandardError(true);
    // The fixture's a and b sit on a different object and must stay silent.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"c.OnShown"}));
}

}  // namespace
}  // namespace enginetest
