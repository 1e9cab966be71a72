#pragma once
// One card of the bounties page: name, description, progress and medal of a
// bounty row, and its claim. A card is locked (progress below the quantity),
// claimable (claim button on), claiming (the sequence runs with the UI
// animation counter raised) or claimed (saved state −634337, medal in colour,
// no button).
//
// The claim: after the roll to the card, the closed block folds away, the
// overlays fade, the medal lights up under a shine and the card shakes. The
// reward is paid through the reward dispatcher 0.4 s after the roll ended
// and the claimed marker is saved when the shake starts, 0.74 s after it; an
// item reward holds the strip until the item bar has slid in and out again.
//
// Called by name on every card by the strip: "TurnOffColiders", "TurnOnColiders".

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/lang_change_handler.h"
#include "game/player/input/i_flow_item.h"
#include "game/ui/widgets/abstract_button.h"

struct BountyItem;
namespace engine {
class ParticleSystem;
}
class BarMask;
class BasicButton;
class BountyItemsController;
class Roller;
class StringIconLabel;
class StringLabel;

class BountyItemElement final : public AbstractButton, public AuthoredFlowItem, public ILangUpdatable {
public:  // engine callbacks: the language and gamepad focus registries while active
    void OnActivated() override;
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // touch, forwarded to the strip
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 position) override;
    void OnRelease(engine::Vector2 position) override;

public:                      // gamepad focus: the card is the item, its claim button what it presses
    void Select() override;  // rolls the strip to the card
    void Deselect() override {}
    bool Accept() override;
    [[nodiscard]] bool IsInteractable() override;
    [[nodiscard]] engine::Vector2 GetFlowPos() override;
    // +10 while the claim button is on; a press's bonus is dropped by the
    // first query with no popup open.
    [[nodiscard]] std::int32_t GetFlowPriority() override;
    void Drag(engine::Vector3 /*direction*/) override {}

public:  // commands
    void Init(std::shared_ptr<engine::Sprite> medalSprite);
    // Shows the saved progress; answers whether the reward can be claimed.
    bool UpdateData();
    void RefreshText() override;
    void SetProgress();
    // The claim button's action; ignored once claimed or while claiming.
    void ClaimAnimation();
    void TurnOffColiders();
    void TurnOnColiders();

public:  // queries
    [[nodiscard]] bool IsClaimedSaved() const;
    [[nodiscard]] int Quantity() const;  // the row's quantity, 1 for 0
    [[nodiscard]] std::string ToString() const override;

public:  // scene references
    engine::Ref<BountyItemsController> bountyItemsController;
    engine::Ref<Roller> roller;
    engine::Ref<StringLabel> itemNameText;
    engine::Ref<StringLabel> description;
    engine::Ref<StringLabel> progress;
    engine::Ref<StringIconLabel> rewardQuant;
    engine::Ref<BarMask> barMask;                             // the progress as a bar, set without animation
    engine::Ref<engine::GameObject> bottomFrontBlock;         // closed
    engine::Ref<engine::GameObject> bottomFrontClaimedBlock;  // opened
    engine::Ref<engine::GameObject> chamfer;
    engine::Ref<engine::SpriteRenderer> blend;         // dims the card as the block folds
    engine::Ref<engine::SpriteRenderer> blendClaimed;  // over the opened block, fades away
    engine::Ref<engine::SpriteRenderer> HoleLight;
    engine::Ref<engine::SpriteRenderer> HoleLightMultiplied;
    engine::Ref<engine::SpriteRenderer> shineRenderer;  // material floats "_Progress", "_Alpha"
    // Medal frame and picture; material float "_GrayscaleFactor", 1 grey, 0 in colour.
    engine::Ref<engine::SpriteRenderer> medalImage;
    engine::Ref<engine::SpriteRenderer> medalContentImage;
    engine::Ref<BasicButton> claimBtn;
    engine::Ref<engine::Collider2D> col;
    engine::Ref<engine::ParticleSystem> leafParticles;

public:  // settings
    engine::Color fullBlendColor{0, 0, 0, 0.7f};
    engine::Color transparentBlendColor{0, 0, 0, 0};
    engine::Vector3 blockEndPos{0.006f, -0.482f, 0.501f};          // local end of the folding block
    engine::AnimationCurve lightCurve{{0, 0}, {0.5f, 1}, {1, 0}};  // hole light over the flash's 0..1
    float animationTime = 1;  // seconds of the hole flash; also the shake's speed factor
    float shake_decay = 0.01f;
    float shake_intensity = 0.1f;
    engine::Vector3 selectionOffset;  // the focus marker's offset from the claim button

public:             // state
    int order = 0;  // index on the strip
    std::string key;
    bool claimed = false;
    float time = 0;  // engine time of the last touch-down
    int itemAnimCnt = 0;
    bool itemAnimActive = false;
    bool claimAnimActive = false;
    engine::Vector3 originPosition;  // where the shake started, world space
    int extraPriority = 0;           // focus bonus after a press

private:
    [[nodiscard]] const BountyItem* Row() const;
    [[nodiscard]] int Progress() const;
    void ShowClaimed();
    void ShowGrayscale(float factor) const;  // medal frame and picture
    void ContinueClaim();
    void StartFoldTweens();
    void setAlpha(float alpha) const;
    void setAlphaClaimed(float alpha) const;
    void HideFrontBlock() const;
    void FlashHole();
    engine::Routine ShineRoutine();
    engine::Routine HoleFlashRoutine();
    engine::Routine ShakeRoutine();
    engine::Routine EndRoutine();
    void CreditBountyReward();
    void ShowBountyReward();
    void ItemAnimEnded();
};
