// The registry of translated-text objects: order, doubles, removal of the
// first occurrence, objects that join during a refresh, and destroyed
// components that are skipped.

#include "game/data/lang_change_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

std::vector<std::string> refreshed;

// A label as the game writes one: registered while active. Its engine
// callbacks are the interface's too.
class RecordingLabel final : public engine::Component, public ILangUpdatable {
public:
    void RefreshText() override {
        refreshed.push_back(name());
        if (joiner != nullptr) {
            LangChangeHandler::Register(*joiner);
            joiner = nullptr;
        }
    }
    void OnActivated() override { LangChangeHandler::Register(*this); }
    void OnDeactivated() override { LangChangeHandler::Unregister(*this); }

    ILangUpdatable* joiner = nullptr;  // registered during its first refresh
};

// A plain object, not an engine object: it must leave before it dies.
class PlainLabel final : public ILangUpdatable {
public:
    void RefreshText() override { refreshed.emplace_back("plain"); }
    void OnActivated() override {}
    void OnDeactivated() override {}
};

class LangChangeHandlerTest : public ::testing::Test {
protected:
    LangChangeHandlerTest() {
        LangChangeHandler::ResetForTesting();
        refreshed.clear();
    }
    ~LangChangeHandlerTest() override { LangChangeHandler::ResetForTesting(); }

    static RecordingLabel& Label(const char* name) {
        return engine::GameObject::Create(name).AddComponent<RecordingLabel>();
    }

    engine::Engine engine;
};

TEST_F(LangChangeHandlerTest, ActiveLabelsRefreshInRegistrationOrderAndDoublesTwice) {
    RecordingLabel& a = Label("a");
    Label("b");
    PlainLabel plain;
    LangChangeHandler::Register(plain);
    LangChangeHandler::Register(a);
    LangChangeHandler::RefreshUI();
    EXPECT_EQ(refreshed, (std::vector<std::string>{"a", "b", "plain", "a"}));

    refreshed.clear();
    LangChangeHandler::Unregister(a);  // the first occurrence only
    LangChangeHandler::Unregister(plain);
    LangChangeHandler::RefreshUI();
    EXPECT_EQ(refreshed, (std::vector<std::string>{"b", "a"}));
}

TEST_F(LangChangeHandlerTest, InactiveLabelsLeaveAndDestroyedOnesAreSkipped) {
    RecordingLabel& a = Label("a");
    RecordingLabel& b = Label("b");
    Label("c");
    a.gameObject().SetActive(false);
    // Destroyed without leaving first, as a component whose object is freed
    // in the middle of a frame can be.
    LangChangeHandler::Register(b);
    engine::DestroyImmediate(b.gameObject());
    LangChangeHandler::RefreshUI();
    EXPECT_EQ(refreshed, (std::vector<std::string>{"c"}));
    EXPECT_EQ(LangChangeHandler::Count(), 1u);
}

TEST_F(LangChangeHandlerTest, AnObjectThatJoinsDuringARefreshIsRefreshedInIt) {
    RecordingLabel& a = Label("a");
    PlainLabel plain;
    a.joiner = &plain;
    LangChangeHandler::RefreshUI();
    EXPECT_EQ(refreshed, (std::vector<std::string>{"a", "plain"}));
    LangChangeHandler::Unregister(plain);
}

TEST_F(LangChangeHandlerTest, UnregisteringAnAbsentObjectChangesNothing) {
    Label("a");
    PlainLabel plain;
    LangChangeHandler::Unregister(plain);
    EXPECT_EQ(LangChangeHandler::Count(), 1u);
}

}  // namespace
