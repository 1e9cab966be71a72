/*
 * Shows the hunter on the results page in a win or loss pose and gives him the equipped gun. Pose
 * runs the whole sequence: it drops a model made for the other result, moves this object to the
 * map's spot, builds or keeps the model, seats it under heroPos and then waits for the gun.
 * SpawnGun needs the hero that MakeHero stored, so the model must exist first. Both routines check
 * after a wait that the component still exists.
 */
#include "game/menus/post_game_hero.h"

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/data/game_data_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_holder.h"
#include "game/sequences/hero.h"
#include "game/sequences/hero_gun_model.h"

namespace {
constexpr std::string_view kLogTag = "[PostGameHero] ";
}  // namespace

engine::Routine PostGameHero::Pose(bool win) {
    const bool underwater = MissionInitializer::isUnderwater;
    if (engine::Camera* camera = heroCam.Get()) camera->SetEnabled(!underwater);
    // The refs are cleared by hand, so MakeHero and SpawnGun find nothing to keep. The gun hangs
    // under the model's holder and needs no Destroy of its own.
    if (currentHeroGO && isWinPose != win) {
        engine::Destroy(*currentHeroGO);
        currentHeroGO.Reset();
        gunGo.Reset();
        hero.Reset();
    }
    MoveToPostGameSpot();
    if (!currentHeroGO) MakeHero(win);
    // A kept model is attached again too, which puts it back at heroPos with no offset, rotation
    // or scaling of its own.
    if (engine::GameObject* shown = currentHeroGO.Get()) {
        if (engine::Transform* at = heroPos.Get()) Attach(*shown, *at);
    }
    // The page can be removed while the routine waits, and isWinPose must not be written to a
    // destroyed component.
    const engine::Ref<PostGameHero> self(this);
    if (underwater) {
        co_await engine::NextFrame{};
    } else {
        co_await SpawnGun();
    }
    if (!self) co_return;
    isWinPose = win;
}

void PostGameHero::MoveToPostGameSpot() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    const SpawnHolder* holder = mission != nullptr ? mission->GetComponent<SpawnHolder>() : nullptr;
    const engine::Transform* spot = holder != nullptr ? holder->postGameHeroPos.Get() : nullptr;
    // Without a mission or an authored spot, the object stays where it is.
    if (spot == nullptr) return;
    transform().SetPosition(spot->position());
    transform().SetRotation(spot->rotation());
}

void PostGameHero::MakeHero(bool win) {
    const bool underwater = MissionInitializer::isUnderwater;
    const engine::Template* source =
        underwater ? HeroUnderwaterWinLoseTemplate : (win ? heroWinTemplate : heroLoseTemplate);
    if (source == nullptr) {
        engine::LogError(std::string(kLogTag) + "no hero template for this result");
        return;
    }
    engine::GameObject& shown = engine::Instantiate(*source);
    currentHeroGO = engine::Ref<engine::GameObject>(shown);
    // For the diver, hero stays empty.
    if (!underwater) {
        if (Hero* posed = shown.GetComponent<Hero>()) hero = engine::Ref<Hero>(*posed);
    }
}

void PostGameHero::Attach(engine::GameObject& object, engine::Transform& parent) {
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition({0, 0, 0});
    object.transform().SetLocalRotation(engine::Quaternion::identity());
    object.transform().SetLocalScale({1, 1, 1});
}

// A missing bundle or model leaves the hunter without a gun; the page goes on.
engine::Routine PostGameHero::SpawnGun() {
    // A kept model still holds its gun, so a second one is not loaded.
    if (gunGo) co_return;
    const int model = GameDataHolder::GetEquippedGun().gunID;
    auto found = std::make_shared<const engine::Template*>(nullptr);
    const engine::Ref<PostGameHero> self(this);
    co_await FetchHeroGunModel(model, found);
    if (!self) co_return;
    if (*found == nullptr) {
        engine::Log(std::string(kLogTag) + "no display model \"" + HeroGunAssetName(model) +
                    "\"; the hunter has no gun");
        co_return;
    }
    // The hero is looked up after the load, so the gun goes to the model that is on show by then.
    const Hero* posed = hero.Get();
    engine::Transform* holder = posed != nullptr ? posed->GetGunHolder(model) : nullptr;
    if (holder == nullptr) co_return;
    engine::GameObject& gun = engine::Instantiate(**found);
    gunGo = engine::Ref<engine::GameObject>(gun);
    Attach(gun, *holder);
}
