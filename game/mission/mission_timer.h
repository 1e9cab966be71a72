#pragma once
// The mission's time limit, counted down on screen. It follows the slowest of
// the Global and Enemy timelines, so it stops while a popup freezes the game
// and crawls through a QTE or a kill-camera shot; in its last 11 seconds the
// countdown flashes, and when the time is up the mission is lost.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/time_manager.h"

class StringLabel;
namespace engine {
class SpriteRenderer;
}

class MissionTimer final : public engine::Component, public ITime {
public:                           // engine callbacks
    void OnActivated() override;  // follows both timelines, restarts the display
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // ITime
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

public:  // queries and display
    [[nodiscard]] float GetTimeScale() const noexcept {
        return timeScale < enemyTimeScale ? timeScale : enemyTimeScale;
    }
    [[nodiscard]] float TimeLeft() const noexcept { return missionTime - time; }
    void Blink();

public:
    static constexpr float kBlinkSeconds = 11;
    static constexpr float kDisplayPeriodSeconds = 0.2f;

    engine::Ref<StringLabel> timer;
    engine::Ref<engine::SpriteRenderer> timerBG;
    float missionTime = 0;  // seconds
    float time = 0;         // seconds elapsed
    float timeScale = 1;
    float enemyTimeScale = 1;
    bool red = false;

private:
    engine::Routine UpdateMissionTime();
    void ShowLabel(bool shown);

    bool isQuiting = false;
};
