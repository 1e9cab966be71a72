#pragma once
// A gun stats panel of values and their upgrades, with the tweens that move a
// label up and back as a value changes. No other component calls it: it hides
// its masks and labels when it is made (all but the power and gold labels)
// and keeps them so until ShowAll.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"

class UpgradeHelper final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;

public:  // commands
    void HideAll();
    void ShowAll();
    // `object` moves up by `y` in local space from where it stands, over 0.4 s.
    void GoUp(engine::GameObject& object, float y);
    // The same, then `hideObject` is hidden.
    void GoUp(engine::GameObject& object, float y, engine::GameObject& hideObject);
    // The fake label shows `value`; after `delay` both labels rise by the
    // distance from the fake one up to the real one, the fake one over `time1`
    // and the real one over `time2`. When the fake one arrives the real one
    // takes its text and place, and the fake one goes back where it started.
    void GoUp(engine::TextMesh& fakeText, engine::TextMesh& realText, const std::string& value, float time1,
              float time2, float delay);
    // Holds the menu animation counter (two steps) while `realText` rises by
    // `yDiff` over 0.3 s, shows `value` and comes back over 0.3 s.
    void GoUp(engine::TextMesh& realText, const std::string& value, float yDiff);

public:  // scene references and state
    engine::Ref<engine::TextMesh> gunUpgradeCost;
    engine::Ref<engine::TextMesh> gunMaxZoomValue;
    engine::Ref<engine::TextMesh> gunMaxZoomUpgrade;
    engine::Ref<engine::TextMesh> gunInfraredValue;
    engine::Ref<engine::TextMesh> gunInfraredUpgrade;
    engine::Ref<engine::TextMesh> gunStabilityValue;
    engine::Ref<engine::TextMesh> gunStabilityUpgrade;
    engine::Ref<engine::TextMesh> gunReloadValue;
    engine::Ref<engine::TextMesh> gunReloadUpgrade;
    engine::Ref<engine::TextMesh> gunClipSizeValue;
    engine::Ref<engine::TextMesh> gunClipSizeUpgrade;
    engine::Ref<engine::TextMesh> gunSpecialValue;
    engine::Ref<engine::TextMesh> gunPowerValue;
    engine::Ref<engine::TextMesh> gunPowerUpgrade;
    std::vector<engine::Ref<engine::GameObject>> masks;
    bool visible = false;
    engine::Ref<engine::TextMesh> gold;
    engine::Ref<engine::TextMesh> fakeGold;

    static constexpr float kGoUpSeconds = 0.4f;
    static constexpr float kBounceSeconds = 0.3f;

private:
    void SetShown(bool shown);
    void Swap(engine::TextMesh& fakeText, engine::TextMesh& realText, engine::Vector3 fakeStart);
    void GoDown(engine::TextMesh& realText, const std::string& value, engine::Vector3 start);
};
