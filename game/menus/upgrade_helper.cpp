/*
 * Switches a panel of stat labels and masks on and off together, and animates labels through
 * tweens. Showing and hiding both go through SetShown. The longer label moves are chains: one GoUp
 * overload ends in Swap, another in GoDown, each started from a tween's completion callback. Those
 * callbacks run after the starting call has returned, so they hold Refs and copied values, and
 * look each Ref up again before they use it.
 */
#include "game/menus/upgrade_helper.h"

#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"

void UpgradeHelper::OnConstruct() {
    HideAll();
}

void UpgradeHelper::HideAll() {
    SetShown(false);
}

void UpgradeHelper::ShowAll() {
    SetShown(true);
}

void UpgradeHelper::SetShown(bool shown) {
    for (const engine::Ref<engine::GameObject>& mask : masks) {
        // An entry with no live object is skipped, so the rest of the panel still switches.
        if (engine::GameObject* object = mask.Get()) object->SetActive(shown);
    }
    // The power and gold labels stay as they are: the panel always shows them.
    for (const engine::Ref<engine::TextMesh>* label :
         {&gunUpgradeCost, &gunMaxZoomValue, &gunMaxZoomUpgrade, &gunInfraredValue, &gunInfraredUpgrade,
          &gunStabilityValue, &gunStabilityUpgrade, &gunReloadValue, &gunReloadUpgrade, &gunClipSizeValue,
          &gunClipSizeUpgrade, &gunSpecialValue}) {
        if (engine::TextMesh* text = label->Get()) text->gameObject().SetActive(shown);
    }
    // Set whatever the refs held, so it records the last state asked for, not that anything is on
    // screen.
    visible = shown;
}

void UpgradeHelper::GoUp(engine::GameObject& object, float y) {
    engine::Tween::MoveBy(object, {{"y", y}, {"islocal", true}, {"delay", 0.0f}, {"time", kGoUpSeconds}});
}

void UpgradeHelper::GoUp(engine::GameObject& object, float y, engine::GameObject& hideObject) {
    // The callback runs 0.4 s from now, so it keeps a Ref instead of the reference; an object
    // destroyed by then is passed over.
    const engine::Ref<engine::GameObject> hidden(&hideObject);
    engine::Tween::MoveBy(object, {{"y", y},
                                   {"islocal", true},
                                   {"delay", 0.0f},
                                   {"time", kGoUpSeconds},
                                   {"oncomplete", std::function<void()>([hidden] {
                                        if (engine::GameObject* object = hidden.Get())
                                            object->SetActive(false);
                                    })}});
}

void UpgradeHelper::GoUp(engine::TextMesh& fakeText, engine::TextMesh& realText, const std::string& value,
                         float time1, float time2, float delay) {
    fakeText.text = value;
    const engine::Vector3 fakeStart = fakeText.transform().localPosition();
    // Measured before either label moves, and then used for both. With the fake label at y 10 and
    // the real one at y 40 the rise is 30: the fake one lands at 40 while the real one heads for
    // 70. Both values are local, so they compare only if the two labels share a parent space.
    const float rise = realText.transform().localPosition().y - fakeStart.y;
    const engine::Ref<UpgradeHelper> self(this);
    const engine::Ref<engine::TextMesh> fake(&fakeText);
    const engine::Ref<engine::TextMesh> real(&realText);
    engine::Tween::MoveBy(fakeText.gameObject(),
                          {{"y", rise},
                           {"islocal", true},
                           {"delay", delay},
                           {"time", time1},
                           {"oncomplete", std::function<void()>([self, fake, real, fakeStart] {
                                UpgradeHelper* helper = self.Get();
                                engine::TextMesh* fakeLabel = fake.Get();
                                engine::TextMesh* realLabel = real.Get();
                                if (helper && fakeLabel && realLabel)
                                    helper->Swap(*fakeLabel, *realLabel, fakeStart);
                            })}});
    // This tween has no callback: the fake label's arrival decides the end, and Swap stops this
    // one if it is still running.
    engine::Tween::MoveBy(realText.gameObject(),
                          {{"y", rise}, {"islocal", true}, {"delay", delay}, {"time", time2}});
}

void UpgradeHelper::Swap(engine::TextMesh& fakeText, engine::TextMesh& realText, engine::Vector3 fakeStart) {
    // Stopped before the position is set, as a running tween could carry the label on from there.
    engine::Tween::Stop(realText.gameObject());
    realText.text = fakeText.text;
    // Must come before the fake label is sent back, or the real one would land at the fake one's
    // start. In the example above the labels end at 40 and 10 again, so the next call measures the
    // same rise.
    realText.transform().SetLocalPosition(fakeText.transform().localPosition());
    fakeText.transform().SetLocalPosition(fakeStart);
}

void UpgradeHelper::GoUp(engine::TextMesh& realText, const std::string& value, float yDiff) {
    // Both steps are taken up front: GoDown gives one back when the rise ends and the other when
    // the return ends, so a counter at 0 goes 2, 1, 0.
    Global::SetAnimationCounter(Global::animationCounter() + 2);
    const engine::Vector3 start = realText.transform().localPosition();
    const engine::Ref<UpgradeHelper> self(this);
    const engine::Ref<engine::TextMesh> real(&realText);
    // The text is captured by copy, because the caller's string may be gone when the rise ends.
    engine::Tween::MoveBy(realText.gameObject(),
                          {{"y", yDiff},
                           {"islocal", true},
                           {"time", kBounceSeconds},
                           {"oncomplete", std::function<void()>([self, real, value, start] {
                                // A label destroyed mid-way ends its tween unheard; the
                                // counter's own time-out lets go of the hold then.
                                UpgradeHelper* helper = self.Get();
                                engine::TextMesh* label = real.Get();
                                if (helper && label) helper->GoDown(*label, value, start);
                            })}});
}

void UpgradeHelper::GoDown(engine::TextMesh& realText, const std::string& value, engine::Vector3 start) {
    Global::DecreaseAnimationCounter();
    realText.text = value;
    // Returns to the position saved before the rise, not by a reverse offset, so the label ends
    // where it began. The last callback captures nothing and needs neither label nor helper.
    engine::Tween::MoveTo(
        realText.gameObject(),
        {{"position", start},
         {"islocal", true},
         {"time", kBounceSeconds},
         {"oncomplete", std::function<void()>([] { Global::DecreaseAnimationCounter(); })}});
}
