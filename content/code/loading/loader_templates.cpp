/*
 * Builds the two stone halves that close over and open from the screen, and keeps one shader
 * collection per map level. BuildStoneScreen puts the halves, a camera object and both clips on a
 * root; the boot scene and the loader template share it, then find the halves by name. The clips
 * reach the halves by the same names and report back through named events. MapShaders hands the
 * same collection to the boot scene and to "Blank", so warming done through one counts for the
 * other.
 */
#include "content/code/loading/loader_templates.h"

#include <array>
#include <map>
#include <string>

#include "content/code/content_registration.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/shader_variant_collection.h"
#include "game/loading/startup/load_next_map.h"
#include "game/loading/startup/stone_loader.h"

namespace content {
namespace {

// Map level ids 1 to 5 and the underwater map, 6.
constexpr std::array<int, 6> kMapLevels{1, 2, 3, 4, 5, 6};
constexpr float kStoneEdge = 0.6f;  // local y of each closed half's centre

engine::SharedClip StoneClip(const char* name, bool closing,
                             const std::vector<engine::AnimationEvent>& events) {
    auto clip = std::make_shared<engine::AnimationClip>(name, kStoneClipSeconds);
    // Each half travels to or from its closed place, a stone's height away.
    const float from = closing ? 1.8f : kStoneEdge;
    // Closing takes the top half from 1.8 to 0.6 in half a second, passing 1.2 midway; opening
    // runs the same path backwards.
    const float to = closing ? kStoneEdge : 1.8f;
    // The curve finds its target by child name under the animated root, so renaming a half means
    // changing it here, in BuildStoneScreen and in the lookups.
    clip->SetCurve("StoneTop", engine::TransformProperty::LocalPositionY,
                   engine::AnimationCurve::Linear(0, from, kStoneClipSeconds, to));
    clip->SetCurve("StoneBottom", engine::TransformProperty::LocalPositionY,
                   engine::AnimationCurve::Linear(0, -from, kStoneClipSeconds, -to));
    if (closing) {
        // At 0.4 of 0.5 seconds, with the top half at 0.84, so the sound starts just before the
        // halves meet.
        clip->AddEvent(kStoneClipSeconds * 0.8f, "PlayStoneSound");
        clip->AddEvent(kStoneClipSeconds, "OnClosed");
    } else {
        clip->AddEvent(kStoneClipSeconds, "OnOpened");
    }
    // The caller's events join the built-in ones and do not replace them.
    for (const engine::AnimationEvent& event : events) clip->AddEvent(event);
    return clip;
}

void BuildStoneLoader(engine::GameObject& root) {
    root.SetName("StoneLoader");
    auto& loader = root.AddComponent<StoneLoader>();
    // Has to come before the lookups: it adds the animation and the children, and Find returns
    // null for a child that is not there.
    BuildStoneScreen(root);
    loader.loaderAnimation = root.GetComponent<engine::Animation>();
    loader.stoneTop = root.transform().Find("StoneTop")->gameObject();
    loader.stoneBottom = root.transform().Find("StoneBottom")->gameObject();
    loader.loaderCameraTr = root.transform().Find("LoaderCamera");
}

void BuildBlankScene() {
    auto& relay = engine::GameObject::Create("LoadNextMap").AddComponent<LoadNextMap>();
    for (int level : kMapLevels) {
        // The entry is new on each build of the scene, but the collection inside it is the shared
        // one.
        auto entry = std::make_shared<MapShaderCollection>();
        entry->shaderVariants.push_back(MapShaders(level));
        relay.mapShaderCollections.Add(level, entry);
    }
}

}  // namespace

std::shared_ptr<engine::ShaderVariantCollection> MapShaders(int levelID) {
    // One per process: a collection warmed once stays warm.
    static std::map<int, std::shared_ptr<engine::ShaderVariantCollection>> made;
    // A new id inserts a null pointer here, and the reference lets the assignment below fill that
    // same slot; id 3 gets "Map3Shaders".
    auto& collection = made[levelID];
    if (!collection) {
        collection =
            std::make_shared<engine::ShaderVariantCollection>("Map" + std::to_string(levelID) + "Shaders");
    }
    return collection;
}

void BuildStoneScreen(engine::GameObject& root, const std::vector<engine::AnimationEvent>& closeEvents,
                      const std::vector<engine::AnimationEvent>& openEvents) {
    for (const char* half : {"StoneTop", "StoneBottom"}) {
        engine::GameObject& stone = engine::GameObject::Create(half);
        stone.transform().SetParent(&root.transform(), false);
        // Index 5 is the first letter after "Stone", T or B. The resting place equals the open
        // clip's first value and the close clip's last, so opening starts without a jump.
        const float y = half[5] == 'T' ? kStoneEdge : -kStoneEdge;  // closed, meeting in the middle
        stone.transform().SetLocalPosition({0, y, 0});
    }
    engine::GameObject& camera = engine::GameObject::Create("LoaderCamera");
    camera.transform().SetParent(&root.transform(), false);
    auto& animation = root.AddComponent<engine::Animation>();
    // The halves stay closed until code plays a clip by name.
    animation.SetPlayAutomatically(false);
    animation.AddClip(StoneClip("LoaderClose", true, closeEvents), "LoaderClose");
    animation.AddClip(StoneClip("LoaderOpen", false, openEvents), "LoaderOpen");
}

void RegisterLoaderTemplates() {
    engine::Resources::RegisterTemplate(StoneLoader::kTemplate, BuildStoneLoader);
    engine::SceneManager::RegisterScene("Blank", BuildBlankScene);
}

static const ContentRegistration kLoaders{"loaders", &RegisterLoaderTemplates};

}  // namespace content
