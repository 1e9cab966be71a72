/*
 * Dresses an enemy's body for each spawn and switches its look during play. Init makes the
 * material instances once, marks them with the spawn number, puts the plain look on and loads the
 * hit zones' values into the hit meshes. Outline and infravision then work on the same body slot
 * through SetDinoMaterial, and they share two flags: detected chooses the shader, outlineEnabled
 * says whether a new look may be put on. Shadows follow the quality setting, and blood effects are
 * borrowed from the scene's pool and must go back to it.
 */
#include "game/enemy/enemy_properties.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/render/shader.h"
#include "game/core/game_quality.h"
#include "game/enemy/enemy_detect.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/scene/scene_shaders.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_manager.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/resolver/game_template_holder.h"
#include "game/shot/resolver/hit_boxes.h"

namespace {

constexpr std::string_view kLogTag = "[EnemyProperties] ";

// An index past the end is logged, since the template lacks that slot; a slot that exists but
// holds an empty reference gives null without a log.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t index, const char* what) {
    if (index < list.size()) return list[index].Get();
    engine::LogError(std::string(kLogTag) + "no " + what + " slot " + std::to_string(index));
    return nullptr;
}

}  // namespace

void EnemyProperties::OnFirstFrame() {
    id = GetInstanceID();
    thisEnemy = GetComponent<NavPointEnemyController>();
    // Bound to the component's whole life, unlike the listeners in OnActivated, so a restart also
    // reaches an enemy that is inactive at the time.
    GameController::RestartGame.Add(*this, &EnemyProperties::Restart);
}

void EnemyProperties::OnRemoved() {
    GameController::RestartGame.Remove(*this, &EnemyProperties::Restart);
}

void EnemyProperties::OnActivated() {
    InfraVisionHelper::Register(*this);
    // The outline comes back when a QTE ends.
    QTEManager::onQTEEnded.Add(*this, &EnemyProperties::OutlineEnabled);
}

void EnemyProperties::OnDeactivated() {
    InfraVisionHelper::Unregister(*this);
    QTEManager::onQTEEnded.Remove(*this, &EnemyProperties::OutlineEnabled);
}

void EnemyProperties::Restart() {
    if (NavPointEnemyController* enemy = thisEnemy.Get()) enemy->DisableHPBar();
    EnableHPBarBool = false;
}

// Call it at every spawn. The controller is fetched again here because the rim colours and the
// hitboxes read thisEnemy, and OnFirstFrame may not have run yet.
void EnemyProperties::Init(int spawnNo) {
    thisEnemy = GetComponent<NavPointEnemyController>();
    // Made once per enemy; a pooled enemy's next spawn only marks them anew.
    if (!organMat && !organs.empty()) {
        // The first organ's material is copied, so later writes to the copy leave the original
        // asset and the other enemies alone.
        if (engine::Renderer* first = organs.front().Get(); first && first->sharedMaterial()) {
            organMat = std::make_shared<engine::Material>(*first->sharedMaterial());
        }
    }
    if (organMat) {
        // The same number goes to the organ, plain and infravision materials, so all three agree
        // whichever is shown: spawn 3 writes 3.0 to each.
        organMat->SetFloat("_Mask", static_cast<float>(spawnNo));
        for (const auto& organ : organs) {
            if (engine::Renderer* renderer = organ.Get()) {
                renderer->SetSharedMaterial(organMat);
                renderer->GetPropertyBlock(organPropertyBlock);
            }
        }
    }
    SetRimColours(spawnNo);
    if (engine::Renderer* body = _renderer.Get()) {
        if (!normalMat) normalMat = body->material();
        // Copied from the plain instance, so normalMat has to exist first.
        if (!infravisionMat && normalMat) infravisionMat = std::make_shared<engine::Material>(*normalMat);
    }
    if (normalMat) normalMat->SetFloat("_Mask", static_cast<float>(spawnNo));
    if (infravisionMat) infravisionMat->SetFloat("_Mask", static_cast<float>(spawnNo));
    // Puts normalMat in the body slot and hides the organs, so a reused enemy does not start in
    // the infravision look of its last spawn.
    InfraOff();
    outlineEnabled = true;
    InitHitboxes();
}

// Entry 0 is the body even when that reference is empty, so organ i of organHitboxes is at i + 1.
// Entries can be null and need a check.
std::vector<DRCM*> EnemyProperties::GetOrderedHitboxes() const {
    std::vector<DRCM*> boxes;
    boxes.reserve(organHitboxes.size() + 1);
    boxes.push_back(skinnedMeshHitbox.Get());
    for (const engine::Ref<SRCMesh>& organ : organHitboxes) boxes.push_back(organ.Get());
    return boxes;
}

// Runs in a fixed order: empty references are dropped, each organ gets its values, and only then
// is the list sorted. The loop and the sort both dereference every organ, and the sort compares
// damageModifier.
void EnemyProperties::InitHitboxes() {
    const NavPointEnemyController* enemy = thisEnemy.Get();
    const bool zombie = enemy && enemy->IsZombie();
    std::erase_if(organHitboxes, [](const engine::Ref<SRCMesh>& organ) { return !organ; });
    for (const engine::Ref<SRCMesh>& organ : organHitboxes) {
        const HitBoxes::HitBox record = HitBoxes::Get(organ->hitboxType);
        organ->Init(record.GetModifier(zombie), record.GetGoldBonus(zombie));
        CheckOrganTags(*organ);
    }
    if (DRCMesh* body = skinnedMeshHitbox.Get()) {
        body->Init(HitBoxes::Get(HitBoxType::BodyShot), HitBoxes::Get(HitBoxType::HeadShot), zombie);
    }
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    // With modifiers of 3 for brain, 2 for heart and 1.5 for lungs, a lung mission gives lungs,
    // brain, heart. With no mission the zone is Any, and organs of specific zones fall back to
    // modifier order alone.
    SortOrgans(organHitboxes, mission ? mission->thisMission.killType : HitBoxType::Any);
}

// An organ's hits are applied in its own zone; a triangle tag that names
// another zone is a content fault worth seeing, since the tag is what the
// hit record carries.
void EnemyProperties::CheckOrganTags(const SRCMesh& organ) {
    const std::string_view zone = HitBoxes::NameOf(organ.hitboxType);
    for (const int tag : organ.TrianglesTags()) {
        // The range is tested before GetTag is called, so a tag outside the table is passed over
        // and not looked up.
        if (tag == kSkippedTriangleTag || tag < 0 || tag >= DRCS::TagsCount()) continue;
        if (DRCS::GetTag(tag) != zone) {
            engine::LogError(std::string(kLogTag) + "organ mesh of zone " + std::string(zone) +
                             " carries tag " + DRCS::GetTag(tag));
            // One message per mesh is enough; a wrongly tagged organ could otherwise log once for
            // each triangle.
            return;
        }
    }
}

// Colours only a target enemy, and only the organ of the mission's kill zone; zones without an
// organ renderer, such as the head, leave everything as it is.
void EnemyProperties::SetRimColours(int /*spawnNo*/) {
    const NavPointEnemyController* enemy = thisEnemy.Get();
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    if (!enemy || !mission || !enemy->IsTargetEnemy()) return;
    engine::Renderer* organ = GetHitBoxRenderer(mission->thisMission.killType);
    if (!organ) return;
    // The current block is read first so that its other properties survive when it is written
    // back. A block is used because organMat is shared, and a colour set there would show on every
    // organ.
    organ->GetPropertyBlock(organPropertyBlock);
    organPropertyBlock.SetColor("_RimCol2", engine::Color{87.0f / 255, 49.0f / 255, 76.0f / 255, 1});
    organPropertyBlock.SetColor("_RimCol", engine::Color{229.0f / 255, 49.0f / 255, 57.0f / 255, 1});
    organ->SetPropertyBlock(organPropertyBlock);
}

engine::Renderer* EnemyProperties::GetHitBoxRenderer(HitBoxType zone) const {
    switch (zone) {
        case HitBoxType::BrainShot:
            return At(organs, 0, "organ");
        case HitBoxType::HeartShot:
            return At(organs, 1, "organ");
        case HitBoxType::LungShot:
            return At(organs, 2, "organ");
        default:
            return nullptr;
    }
}

// The slots are not those of organs: the head comes first here, so the brain is 1 here and 0
// there. Zones without a case of their own use the heart's point.
engine::Transform* EnemyProperties::GetHitBoxFocusPoint(HitBoxType zone) const {
    switch (zone) {
        case HitBoxType::HeadShot:
            return At(hitboxFocusPoints, 0, "focus point");
        case HitBoxType::BrainShot:
            return At(hitboxFocusPoints, 1, "focus point");
        case HitBoxType::LungShot:
            return At(hitboxFocusPoints, 3, "focus point");
        default:
            return At(hitboxFocusPoints, 2, "focus point");
    }
}

// Hides the renderers only; the hit meshes in organHitboxes are not touched.
void EnemyProperties::DisableOrgans() {
    for (const auto& organ : organs) {
        if (engine::Renderer* renderer = organ.Get()) renderer->SetEnabled(false);
    }
}

// ---- outline ----

namespace {

// The map's enemy shader of that look; none outside a map scene.
std::shared_ptr<engine::Shader> MapBodyShader(bool outlined) {
    const SceneShaders* shaders = SceneShaders::Instance.Get();
    if (shaders == nullptr) return nullptr;
    return outlined ? shaders->baseOutlinedDinoShader : shaders->baseDinoShader;
}

}  // namespace

// Follows detected, so a look that is switched while the enemy is under the crosshair gets the
// outlined shader straight away.
std::shared_ptr<engine::Shader> EnemyProperties::BodyShader() const {
    return MapBodyShader(detected);
}

void EnemyProperties::EnableOutline() {
    if (NavPointEnemyController* enemy = thisEnemy.Get()) enemy->EnableHPBar();
    // Recorded before the lock is tested, so while the outline is locked the health bar still
    // shows and a later material switch still knows the enemy is detected.
    detected = true;
    if (!outlineEnabled) return;
    engine::Renderer* body = _renderer.Get();
    // Works on the material the body reports at this moment and not on normalMat, so the crosshair
    // does not have to know whether infravision is on.
    currentMat = body ? body->sharedMaterial() : nullptr;
    if (!currentMat) return;
    // Outside a map scene there is no shader to swap in, and the material keeps the one it has.
    if (auto shader = MapBodyShader(true)) currentMat->SetShader(std::move(shader));
    SetDinoMaterial(currentMat);
}

// Does not test outlineEnabled, because LockOutline clears that flag first and still needs the
// outline removed.
void EnemyProperties::DisableOutline() {
    if (!thisEnemy) thisEnemy = GetComponent<NavPointEnemyController>();
    if (NavPointEnemyController* enemy = thisEnemy.Get()) enemy->DisableHPBar();
    detected = false;
    engine::Renderer* body = _renderer.Get();
    currentMat = body ? body->sharedMaterial() : nullptr;
    if (!currentMat) return;
    if (auto shader = MapBodyShader(false)) currentMat->SetShader(std::move(shader));
    SetDinoMaterial(currentMat);
}

// The lock holds until UnlockOutline, OutlineEnabled at the end of a QTE, ResetToDefault or the
// next Init.
void EnemyProperties::LockOutline() {
    outlineEnabled = false;
    DisableOutline();
}

void EnemyProperties::SetDinoMaterial(const std::shared_ptr<engine::Material>& material) {
    engine::Renderer* body = _renderer.Get();
    if (!body) return;
    // The whole list is read, one entry is changed and the list is set again, which leaves the
    // other slots as they were. With two materials, bodyMatNo 1 replaces the second, while 2 is
    // logged and changes nothing.
    std::vector<std::shared_ptr<engine::Material>> materials = body->sharedMaterials();
    if (bodyMatNo < 0 || static_cast<size_t>(bodyMatNo) >= materials.size()) {
        engine::LogError(std::string(kLogTag) + "no body material slot " + std::to_string(bodyMatNo));
        return;
    }
    materials[static_cast<size_t>(bodyMatNo)] = material;
    body->SetSharedMaterials(std::move(materials));
}

// ---- infravision ----

void EnemyProperties::InfraOn() {
    // The shader is chosen anew on each switch, since detected may have changed while the other
    // material was on the body.
    if (infravisionMat) infravisionMat->SetShader(BodyShader());
    // A locked outline keeps the body's present material; the organs below are shown either way.
    if (outlineEnabled && infravisionMat) SetDinoMaterial(infravisionMat);
    for (const auto& organ : organs) {
        if (engine::Renderer* renderer = organ.Get()) renderer->SetEnabled(true);
    }
}

// Unlike InfraOn it ignores outlineEnabled, so the plain look can be restored during a lock.
void EnemyProperties::InfraOff() {
    if (normalMat) {
        normalMat->SetShader(BodyShader());
        SetDinoMaterial(normalMat);
    }
    DisableOrgans();
}

// ---- shadows ----

void EnemyProperties::EnableRealTimeShadows() {
    // The keyword is set through the shader class and not on this enemy's material, so it reaches
    // beyond this enemy; the casting mode and the blob are its own.
    engine::Shader::EnableKeyword("REAL_SHADOW_ON");
    if (engine::Renderer* body = _renderer.Get()) body->shadowCastingMode = engine::ShadowCastingMode::On;
    if (engine::Projector* blob = blobProjector.Get()) blob->SetEnabled(false);
}

void EnemyProperties::DisableShadows() {
    engine::Shader::DisableKeyword("REAL_SHADOW_ON");
    if (engine::Renderer* body = _renderer.Get()) body->shadowCastingMode = engine::ShadowCastingMode::Off;
    if (engine::Projector* blob = blobProjector.Get()) blob->SetEnabled(false);
}

// The body stops casting as the blob comes on, so the two kinds of shadow are not drawn together.
void EnemyProperties::EnableBlobShadows() {
    engine::Shader::DisableKeyword("REAL_SHADOW_ON");
    if (engine::Renderer* body = _renderer.Get()) body->shadowCastingMode = engine::ShadowCastingMode::Off;
    if (engine::Projector* blob = blobProjector.Get()) blob->SetEnabled(true);
}

void EnemyProperties::TryEnableShadows() {
    switch (GameQuality::GetShadows()) {
        case GameQuality::Shadows::Realtime:
            EnableRealTimeShadows();
            break;
        case GameQuality::Shadows::Blob:
            if (engine::Projector* blob = blobProjector.Get()) {
                const engine::Renderer* body = _renderer.Get();
                // The blob is a separate projector, so it is tied to the body's visibility here; a
                // missing body counts as not visible.
                blob->SetEnabled(body && body->isVisible());
            }
            break;
        case GameQuality::Shadows::None:
            break;
    }
}

// Undoes only what the current quality level uses: the realtime case leaves the blob alone, and
// the blob case leaves the keyword and the casting mode alone.
void EnemyProperties::TryDisableShadows() {
    switch (GameQuality::GetShadows()) {
        case GameQuality::Shadows::Realtime:
            engine::Shader::DisableKeyword("REAL_SHADOW_ON");
            if (engine::Renderer* body = _renderer.Get())
                body->shadowCastingMode = engine::ShadowCastingMode::Off;
            break;
        case GameQuality::Shadows::Blob:
            if (engine::Projector* blob = blobProjector.Get()) blob->SetEnabled(false);
            break;
        case GameQuality::Shadows::None:
            break;
    }
}

bool EnemyProperties::BoxDetected() const {
    const engine::Renderer* body = _renderer.Get();
    const engine::Transform* eye = CameraHolder::GetFPSCamTransform();
    if (body == nullptr || eye == nullptr) return false;
    const engine::Bounds rendered = body->bounds();
    // Bounds take half sizes, hence the 0.5: a body of 2 x 2 x 4 with the default margin of 1
    // becomes 3 x 3 x 5, half a unit more on each side.
    const engine::Bounds box{rendered.center, (rendered.size() + AddTosizeBounds) * 0.5f};
    float distance = 0;
    if (!box.IntersectRay(engine::Ray(eye->position(), eye->forward()), distance)) return false;
    // A distance of exactly 0 passes whatever hitDistance holds.
    return distance <= EnemyDetect::hitDistance || distance == 0;
}

bool EnemyProperties::MeshDetected() const noexcept {
    // The id is set in OnFirstFrame and is 0 before that; it is converted because IdEnemy is a
    // float.
    return EnemyDetect::IdEnemy == static_cast<float>(id);
}

void EnemyProperties::ShowHitParticles(const DRCHitInfo& hit) {
    GameTemplateHolder* pools = GameTemplateHolder::instance.Get();
    if (pools == nullptr) return;
    const engine::Quaternion along = engine::Quaternion::LookRotation(hit.hitNormal);
    if (!MissionInitializer::isUnderwater) {
        engine::ParticleSystem* blood = pools->GetBloodParticles();
        if (blood == nullptr) return;
        blood->gameObject().SetActive(true);
        blood->transform().SetRotation(along);
        blood->transform().SetPosition(hit.hitPoint);
        blood->Play();
        engine::Log(std::string(kLogTag) + gameObject().name() + ": blood at a hit");
        // Handed back right after Play, so this enemy holds no reference to an effect on dry land.
        pools->ReturnBloodParticles(*blood);
        return;
    }
    // The old effect is returned before a new one is asked for, so one enemy holds at most one.
    ReleasePooledObjects();
    engine::ParticleSystem* blood = pools->GetBloodParticles();
    if (blood == nullptr) return;
    underwaterBlood = blood;
    blood->gameObject().SetActive(true);
    const NavPointEnemyController* enemy = thisEnemy.Get();
    // Parented before it is placed, so the hit's world position and rotation are set last and hold
    // under the new parent. Without a centre it stays unparented but is still held.
    if (engine::Transform* center = enemy != nullptr ? enemy->dinoCenter.Get() : nullptr)
        blood->transform().SetParent(center);
    blood->transform().SetRotation(along);
    blood->transform().SetPosition(hit.hitPoint);
    blood->Play();
    engine::Log(std::string(kLogTag) + gameObject().name() + ": blood at a hit, kept on the body");
}

// The held effect goes back at once and is no longer held: once back, the
// pool may hand it to another enemy, whose blood a second release would take.
void EnemyProperties::ReleasePooledObjects() {
    engine::ParticleSystem* blood = underwaterBlood.Get();
    underwaterBlood = nullptr;
    GameTemplateHolder* pools = GameTemplateHolder::instance.Get();
    // With the scene's pool gone the effect is only forgotten; a second call finds nothing held
    // and does nothing.
    if (blood != nullptr && pools != nullptr) pools->ReturnBloodParticlesInstant(*blood);
}
