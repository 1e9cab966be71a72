#pragma once
// One card of the bounties page: name, description, progress and medal of a
// bounty row, and its claim. A card is locked (progress below the quantity),
// claimable (claim button on), claiming (the sequence runs with the UI
// animation counter raised) or claimed (saved state −634337, medal in colour,
// no button).
//
// The claim pays through the reward dispatcher 0.4 s after the roll to the
// card ended and saves the claimed marker 0.74 s after it; an item reward
// holds the strip until the item bar has slid in and out again.
//
// Called by name on every card by the strip: "TurnOffColiders", "TurnOnColiders".

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/widgets/abstract_button.h"

struct BountyItem;
class BasicButton;
class BountyItemsController;
class Roller;
class StringIconLabel;
class StringLabel;

class BountyItemElement final : public AbstractButton {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // touch, forwarded to the strip
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 position) override;
    void OnRelease(engine::Vector2 position) override;

public:  // commands
    void Init(std::shared_ptr<engine::Sprite> medalSprite);
    // Shows the saved progress; answers whether the reward can be claimed.
    bool UpdateData();
    void RefreshText();
    void SetProgress();
    // The claim button's action; ignored once claimed or while claiming.
    void ClaimAnimation();
    void TurnOffColiders();
    void TurnOnColiders();

public:  // queries
    [[nodiscard]] bool IsClaimedSaved() const;
    [[nodiscard]] int Quantity() const;  // the row's quantity, 1 for 0
    [[nodiscard]] std::string ToString() const;

public:  // scene references
    engine::Ref<BountyItemsController> bountyItemsController;
    engine::Ref<Roller> roller;
    engine::Ref<StringLabel> itemNameText;
    engine::Ref<StringLabel> description;
    engine::Ref<StringLabel> progress;
    engine::Ref<StringIconLabel> rewardQuant;
    engine::Ref<engine::GameObject> bottomFrontBlock;         // closed
    engine::Ref<engine::GameObject> bottomFrontClaimedBlock;  // opened
    engine::Ref<engine::SpriteRenderer> medalContentImage;
    engine::Ref<BasicButton> claimBtn;
    engine::Ref<engine::Collider2D> col;

public:             // state
    int order = 0;  // index on the strip
    std::string key;
    bool claimed = false;
    float time = 0;  // engine time of the last touch-down
    int itemAnimCnt = 0;
    bool itemAnimActive = false;
    bool claimAnimActive = false;

private:
    [[nodiscard]] const BountyItem* Row() const;
    [[nodiscard]] int Progress() const;
    void ShowClaimed();
    void ContinueClaim();
    engine::Routine ClaimRoutine();
    void AddBountyReward();
    void ItemAnimEnded();
};
