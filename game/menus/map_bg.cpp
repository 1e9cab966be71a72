/*
 * Moves and fades the map pictures. currentActiveMap turns the selected map number into an index,
 * and Picture and Fader look it up in two matching lists, so entry n of mapsSprites and entry n of
 * maps belong to the same map. A page change starts or stops the drift, and FrameUpdate then moves
 * the selected picture between static limits supplied by AnimMaxPosSetter. The fades are routines
 * that can outlast the component during a wait, so each checks a Ref to it before touching members
 * again.
 */
#include "game/menus/map_bg.h"

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/menus/mission_selection_controller.h"

namespace {

// Registered because maxPos and maxPosSet are static and outlive a single MapBG.
const StaticReset kReset{"MapBG", &MapBG::ResetForTesting};

// The pictures are authored for 16:9; a 4:3 screen shows them taller and narrower.
constexpr engine::Vector3 kFourThreeScale{0.945f, 1.674f, 0.945f};
constexpr float kCrossFadeHoldSeconds = 0.1f;

engine::Color White(float alpha) {
    return {1, 1, 1, alpha};
}

}  // namespace

void MapBG::OnConstruct() {
    SetTextureHeight();
}

void MapBG::SetTextureHeight() {
    if (screenHeightSet) return;
    // Integer division lets sizes close to 4:3 pass: 1366x1024 gives 341 on both sides, while
    // 1920x1080 gives 360 against 480 and keeps its scale.
    if (engine::Screen::height() / 3 != engine::Screen::width() / 4) return;
    for (const auto& picture : mapsSprites)
        if (engine::SpriteRenderer* sprite = picture.Get())
            sprite->transform().SetLocalScale(kFourThreeScale);
    screenHeightSet = true;
}

void MapBG::OnActivated() {
    Global::onMenuPageChanged.Add(*this, &MapBG::PageChanged);
}

void MapBG::OnDeactivated() {
    Global::onMenuPageChanged.Remove(*this, &MapBG::PageChanged);
}

int MapBG::currentActiveMap() const {
    // Map numbers start at 1. A selection of 0 gives -1, which Picture and Fader answer with null.
    return MissionSelectionController::selectedMap - 1;
}

engine::SpriteRenderer* MapBG::Picture(int index) const {
    if (index < 0 || index >= static_cast<int>(mapsSprites.size())) return nullptr;
    return mapsSprites[static_cast<std::size_t>(index)].Get();
}

AnimationHelper* MapBG::Fader(int index) const {
    if (index < 0 || index >= static_cast<int>(maps.size())) return nullptr;
    return maps[static_cast<std::size_t>(index)].Get();
}

// ---- drift ----

void MapBG::PageChanged() {
    if (Global::ActivePage() != Global::MenuPages::Map) {
        animationEnabled = false;
        return;
    }
    // Takes over the picture's present x so the drift carries on from there instead of jumping.
    if (const engine::SpriteRenderer* picture = Picture(currentActiveMap()))
        xPos = picture->transform().localPosition().x;
    animationEnabled = true;
}

void MapBG::FrameUpdate() {
    if (!animationEnabled) return;
    engine::SpriteRenderer* picture = Picture(currentActiveMap());
    if (picture == nullptr) return;
    const float step = engine::Time::deltaTime() * moveSpeed;
    // The running position lives in xPos, so whichever picture is selected gets placed there; its
    // y and z are kept.
    xPos += rising ? step : -step;
    engine::Vector3 at = picture->transform().localPosition();
    at.x = xPos;
    picture->transform().SetLocalPosition(at);
    // The turn comes after the limit is passed, so the picture overshoots by up to one step. With
    // maxPos 1 and moveSpeed 0.1, a sweep from -1 to 1 takes about 20 seconds.
    if (rising && xPos > maxPos) rising = false;
    if (!rising && xPos < -maxPos) rising = true;
}

void MapBG::SetMaxPos(float xpos) {
    // The first measurement wins, even over later MapBG instances, until ResetForTesting clears
    // the flag.
    if (maxPosSet) return;
    maxPosSet = true;
    maxPos = rising ? xpos : -xpos;
}

void AnimMaxPosSetter::OnShown() {
    MapBG* background = mapBG.Get();
    // The marker stays on here, so a later showing can try again.
    if (background == nullptr) return;
    const engine::Transform* parent = transform().parent();
    background->SetMaxPos(parent != nullptr ? parent->localPosition().x : 0);
    if (MapBG::maxPosSet) gameObject().SetActive(false);
}

// ---- fades ----

engine::Routine MapBG::FadeInCurrentMap(float delay) {
    const engine::Ref<MapBG> self(this);
    if (delay > 0) co_await engine::WaitSeconds{delay};
    if (!self) co_return;
    // The index is read after the wait, so a selection changed meanwhile fades in the newly
    // selected map.
    if (engine::SpriteRenderer* picture = Picture(currentActiveMap())) picture->color = White(0);
    if (AnimationHelper* fader = Fader(currentActiveMap())) fader->TryPlayAnim("FadeInAlpha");
}

engine::Routine MapBG::FadeOutCurrentMap(float delay) {
    const engine::Ref<MapBG> self(this);
    if (delay > 0) co_await engine::WaitSeconds{delay};
    if (!self) co_return;
    if (AnimationHelper* fader = Fader(currentActiveMap())) fader->TryPlayAnim("FadeOutAlpha");
}

engine::Routine MapBG::FadeBeetweenNext(int fromNo, int toNo, float delay) {
    const engine::Ref<MapBG> self(this);
    if (delay > 0) co_await engine::WaitSeconds{delay};
    if (!self) co_return;
    // The old picture stays opaque underneath while the new one fades in above it, so no gap shows
    // between them.
    if (engine::SpriteRenderer* old = Picture(fromNo)) {
        old->SetEnabled(true);
        old->color = White(1);
    }
    if (engine::SpriteRenderer* next = Picture(toNo)) next->color = White(0);
    // This is the routine's own hold on the counter. The wait below therefore ends at 1 rather
    // than 0, and the decrease at the end gives the hold back.
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    if (AnimationHelper* fader = Fader(toNo)) fader->TryPlayAnim("FadeInAlpha");
    // The new picture's clip brings the counter back down by its end event.
    engine::WaitWhile clip([] { return Global::animationCounter() > 1; });
    co_await clip;
    co_await engine::WaitSeconds{kCrossFadeHoldSeconds};
    if (!self) co_return;
    // Looked up again because the picture may have gone during the waits.
    if (engine::SpriteRenderer* old = Picture(fromNo)) {
        old->SetEnabled(false);
        old->color = White(0);
    }
    Global::DecreaseAnimationCounter();
}

engine::Routine MapBG::FadeBeetweenPrev(int fromNo, int toNo, float delay) {
    const engine::Ref<MapBG> self(this);
    if (delay > 0) co_await engine::WaitSeconds{delay};
    if (!self) co_return;
    if (engine::SpriteRenderer* lower = Picture(toNo)) {
        // FadeBeetweenNext leaves the picture it moved away from disabled and transparent. After
        // going from 0 to 1, the way back must switch picture 0 on before picture 1 uncovers it.
        lower->SetEnabled(true);
        lower->color = White(1);
    }
    if (engine::SpriteRenderer* old = Picture(fromNo)) old->color = White(1);
    if (AnimationHelper* fader = Fader(fromNo)) fader->TryPlayAnim("FadeOutAlpha");
}
