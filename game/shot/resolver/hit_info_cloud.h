#pragma once
// One pooled hit cloud: a label over a hit point that names the zone (and,
// for head and organ hits, the bonus gold), rises, faces the camera at a
// constant apparent size and goes back to its pool after a few seconds, or at
// once when the mission goes to its post-game page.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector3.h"
#include "game/data/string_icon_label.h"
#include "game/shot/hit_box_type.h"

struct HitBox;

class HitInfoCloud final : public engine::Component {
public:  // showing
    void Show(const engine::Transform& hitTr, const HitBox& hitBox);
    void Show(engine::Vector3 hitPos, HitBoxType type, int bonusGold);
    void ReturnInstant();
    void ResetTimer() noexcept { timer = kShowTime; }

public:  // screen-space placement for a cloud drawn by the interface camera
    void UpdateIconPosOnScreen();
    [[nodiscard]] engine::Vector3 GetUICamPos(engine::Vector3 globalPos) const;
    [[nodiscard]] engine::Vector3 GetCamTargetScreenPos(engine::Vector3 globalPos) const;

    // The label's text id of a zone.
    [[nodiscard]] static std::string_view TextIdOf(HitBoxType type) noexcept;

public:
    static constexpr float kShowTime = 3;      // seconds
    static constexpr float kRiseSpeed = 2;     // units per second
    static constexpr float kStartHeight = 2;   // units above the hit point
    static constexpr float kScreenDepth = 15;  // of the interface camera's placement

    float timer = 0;
    engine::Ref<StringIconLabel> label;
    float y = 0;
    engine::Ref<engine::Transform> tr;
    engine::Vector3 hitPos;
    engine::Ref<engine::Camera> cam;

protected:
    void OnFirstFrame() override { FindParts(); }
    void FrameUpdate() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;

private:
    void FindParts();
};
