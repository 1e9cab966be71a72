#pragma once
// The hunter model of the results page, posed for a win or a loss at the
// map's post-game spot with the equipped gun's display model in its hands
// (an underwater mission shows one diver model for both, without a gun). A
// restart that ends the same way keeps the model and its gun; the other
// result rebuilds them. The page waits for the pose routines.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/graphics/camera.h"

class Hero;

class PostGameHero final : public engine::Component {
public:  // poses
    engine::Routine CreateWinHero() { return Pose(true); }
    engine::Routine CreateLoseHero() { return Pose(false); }
    engine::Routine SpawnGun();

public:  // authored
    const engine::Template* heroWinTemplate = nullptr;
    const engine::Template* heroLoseTemplate = nullptr;
    const engine::Template* HeroUnderwaterWinLoseTemplate = nullptr;
    engine::Ref<engine::Transform> heroPos;
    engine::Ref<engine::Camera> heroCam;  // optional

public:  // state
    engine::Ref<engine::GameObject> currentHeroGO;
    engine::Ref<engine::GameObject> gunGo;
    engine::Ref<Hero> hero;  // none for the diver
    bool isWinPose = false;

private:
    engine::Routine Pose(bool win);
    void MoveToPostGameSpot();
    void MakeHero(bool win);
    static void Attach(engine::GameObject& object, engine::Transform& parent);
};
