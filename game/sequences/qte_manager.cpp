/*
 * Runs the quick-time event of an enemy attack as a chain of parts, where each part gets a
 * callback that starts the next step. PreStart leads through a pre-part to part 1, the tapping;
 * Part1Ended then picks the success part, a success part that chains into the next attacker, or
 * the death part. The parts share the current enemy, the target organ and the difficulty values
 * kept here. While a QTE is being played the front of queuedEnemies is its attacker and the rest
 * wait, so the win code pops the front before it asks for the next one.
 */
#include "game/sequences/qte_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/render/shader.h"
#include "game/core/static_reset.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/enemy_sounds.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/scene_lut.h"
#include "game/fx/sound/sound_events.h"
#include "game/fx/sound/sound_qte_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/player/hud/hp_bar.h"
#include "game/sequences/hero_aim.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_difficulty.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_pre_part_manager.h"
#include "game/sequences/qte_prepare_tap_stage_manager.h"
#include "game/sequences/qte_success_part.h"
#include "game/sequences/qte_success_part_next_qte.h"
#include "game/sequences/qte_tap_stage_manager.h"
#include "game/sequences/qte_world.h"
#include "game/sequences/qte_zoomed_pre_part_manager.h"
#include "game/shot/resolver/hit_boxes.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {

const StaticReset kReset{"QTEManager", &QTEManager::ResetForTesting};

using Timelines = TimeManager::Timelines;
using EnemyState = NavPointEnemyController::EnemyState;

constexpr float kMissionEndEnemyScale = 0.2f;
// Taken off the estimate in GetSingleQTETime, so a sequence counts as slightly shorter than its
// parts add up to.
constexpr float kSequenceTimeMargin = 0.3f;  // seconds

// Returns null when the scene left the part unset. Callers that use the result unchecked rely on
// PreStart having refused to begin without HasParts.
template <class Part>
Part* Activated(const engine::Ref<Part>& part) {
    Part* p = part.Get();
    if (p) p->gameObject().SetActive(true);
    return p;
}

template <class Part>
void Deactivate(const engine::Ref<Part>& part) {
    if (Part* p = part.Get()) p->gameObject().SetActive(false);
}

}  // namespace

// -- lifecycle --

void QTEManager::OnConstruct() {
    instance = this;
}

void QTEManager::OnRemoved() {
    if (instance.Get() == this) instance = nullptr;
}

// The time registration is tied to being active, so an inactive manager gets no timeline
// callbacks; OnDeactivated undoes both registrations.
void QTEManager::OnActivated() {
    ResetHandler::Register(*this);
    TimeManager::Instance()->RegisterItem(Timelines::Global, *this, true);
}

void QTEManager::OnDeactivated() {
    if (applicationIsQuitting) return;
    ResetHandler::Unregister(*this);
    // Never made anew on the way out: a scene being torn down may have lost it already.
    if (TimeManager* time = TimeManager::_instance.Get()) time->UnregisterItem(Timelines::Global, *this);
}

// These names are the keys by which the methods are called from outside the code, so renaming a
// string breaks its callers without a compile error.
void QTEManager::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("ShowQteGUI", &QTEManager::ShowQteGUI);
    table.Add("ShowTapButtonGUI", &QTEManager::ShowTapButtonGUI);
    table.Add("QTEButtonTap", &QTEManager::QTEButtonTap);
    table.Add("BulletHit", &QTEManager::BulletHit);
    table.Add("BulletMiss", &QTEManager::BulletMiss);
}

// The timeline argument of these three callbacks is ignored because the manager registers for
// Global alone. They just record the scale.
void QTEManager::StopTime(TimeManager::Timelines /*from*/) {
    globalTimeScale = 0;
}

void QTEManager::StartTime(TimeManager::Timelines /*from*/, float time) {
    globalTimeScale = time;
}

void QTEManager::SetTime(TimeManager::Timelines /*from*/, float time) {
    globalTimeScale = time;
}

TimeManager& QTEManager::Time() {
    return *TimeManager::Instance();
}

// Must run before an attack: it hands the LUT to the parts that change the scene's colours, fills
// in missing hero references, and takes over as the instance. CheckConfiguration comes last and
// only reports.
void QTEManager::Init(LUTSystem::SceneLUT* lut) {
    sceneLUT = lut;
    if (QTEPrePartManager* part = prePartManager.Get()) part->sceneLut = lut;
    if (QTEZoomedPrePartManager* part = zoomedPrePartManager.Get()) part->sceneLut = lut;
    if (QTEDeathPart* part = deathPart.Get()) part->sceneLut = lut;
    if (QTESuccessPart* part = successPartManager.Get()) part->sceneLut = lut;
    if (QTESuccessPartNextQTE* part = successPartNextQTEManager.Get()) part->sceneLut = lut;
    instance = this;
    state = QTEState::NotStarted;
    FindHero();
    CheckConfiguration();
}

// The hero model belongs to the player's rig; parts the scene left without one
// take the look controller's. Without any the sequence runs on, unseen.
void QTEManager::FindHero() {
    HeroAim* hero = QTEWorld::FindHero();
    if (!hero) return;
    const auto give = [hero](auto& partRef) {
        if (auto* part = partRef.Get(); part && !part->heroAim) part->heroAim = hero;
    };
    give(prePartManager);
    give(zoomedPrePartManager);
    give(preparePart1Manager);
    give(part1Manager);
    give(successPartManager);
    give(successPartNextQTEManager);
    give(deathPart);
}

// Authored faults are reported once per mission: the sequence still runs,
// with the guards the parts keep for them.
void QTEManager::CheckConfiguration() const {
    std::vector<std::string> faults = qteConfig.Check();
    if (const QTEPrePartManager* part = prePartManager.Get()) {
        // The empty test comes first so that the time of trigger 0 is asked for only when there is
        // a trigger.
        if (part->prePartEvents.triggers.empty() || part->prePartEvents.GetEventTime(0) <= 0) {
            faults.emplace_back("prePartEvents needs a first trigger after 0 (the camera switch)");
        }
        QTEConfiguration::CheckTriggers(part->prePartEvents, "prePartEvents", faults);
    }
    if (const QTESuccessPart* part = successPartManager.Get()) {
        if (part->successAnim.triggers.empty())
            faults.emplace_back("successAnim has no trigger to switch the camera");
        QTEConfiguration::CheckTriggers(part->successAnim, "successAnim", faults);
    }
    if (const QTEDeathPart* part = deathPart.Get())
        QTEConfiguration::CheckTriggers(part->deathAnim, "deathAnim", faults);
    for (const std::string& fault : faults) engine::LogError("[QTEManager] QTE configuration: " + fault);
}

// Drops the whole queue and the current enemy without running any callback or firing onQTEEnded,
// unlike RestoreIngame. It also undoes what a sequence may have left on the camera, the LUT and
// the weapon.
void QTEManager::ResetToDefault() {
    state = QTEState::NotStarted;
    queuedEnemies.clear();
    isActive = false;
    currentQTEEnemy = nullptr;
    targetFocusPoint = nullptr;
    QTEWorld::ResetGameCamera();
    QTEWorld::DisableQteRotation();
    if (LUTSystem::SceneLUT* lut = sceneLUT.Get()) lut->ResetToDefault();
    if (QTEDeathPart* part = deathPart.Get()) part->HideDeathCam();
    QTEWorld::SetWeaponVisible(true);
}

// -- queries --

float QTEManager::GetPart2Slow() {
    const QTEManager* manager = instance.Get();
    return manager ? manager->qteConfig.breakPartSlow : 1.0f;
}

// With an enemy set the answer is worked out from its present HP on each call, so it can change
// after a hit lands. The stored possibleToWin counts only between QTEs.
bool QTEManager::QtePossibleToWin() const {
    if (!currentQTEEnemy) return possibleToWin;
    return CanInflictEnoughDamage();
}

bool QTEManager::CanInflictEnoughDamage() const {
    const NavPointEnemyController* enemy = currentQTEEnemy.Get();
    if (!enemy) return false;
    // A hit that takes the HP to exactly 0 is enough: 100 HP with 100 damage passes, 101 HP does
    // not. The result depends on selectedTargetHitBox, so SelectTarget must have run for this
    // enemy.
    return enemy->stats.hp - HitBoxes::CalculateDamage(*enemy, selectedTargetHitBox) <= 0;
}

// Estimated length of one QTE in seconds. With a pre-part of 1, part 1 of 3 and a success time of
// 1.3 it gives 5, or 4 without the pre-part. Chained QTEs pass false, as they skip the pre-part.
float QTEManager::GetSingleQTETime(bool usePreTime) const {
    return (usePreTime ? qteConfig.prePartTime : 0.0f) + qteConfig.part1Time + qteConfig.successNextQteTime -
           kSequenceTimeMargin;
}

// The GUI is not demanded here: code that uses qteGUI checks it for null and runs on without it.
bool QTEManager::HasParts() const {
    return prePartManager && zoomedPrePartManager && part1Manager && deathPart && successPartManager &&
           successPartNextQTEManager && preparePart1Manager;
}

// -- starting a sequence --

bool QTEManager::TryQueueEnemy(NavPointEnemyController& enemy) {
    // An enemy may stand in the queue once. PreStart relies on the false result to ignore a
    // repeated request from the same attacker.
    const auto found = std::find_if(queuedEnemies.begin(), queuedEnemies.end(),
                                    [&](const auto& queued) { return queued.Get() == &enemy; });
    if (found != queuedEnemies.end()) return false;
    queuedEnemies.emplace_back(&enemy);
    return true;
}

// Entry point for an attack. The request is recorded before any check, so a refused or repeated
// one is counted too. The first attacker in an empty queue starts the sequence; later ones are put
// on hold.
void QTEManager::PreStart(NavPointEnemyController& attacker) {
    requestedAttacker = &attacker;
    ++preStartRequests;
    if (!HasParts()) {
        engine::LogError("[QTEManager] the scene holds no QTE parts; the attack cannot run its QTE");
        return;
    }
    if (!TryQueueEnemy(attacker)) return;
    if (queuedEnemies.size() >= 2) {
        // Another sequence runs: this attacker waits, frozen.
        attacker.ChangeEnemyState(EnemyState::QTEQueued);
        attacker.SetTime(Timelines::Enemy, 0);
        return;
    }
    engine::Shader::DisableKeyword("ZOOM_ON");
    QTEWorld::LockOutlines();
    // The current enemy must be set before SetupEnemy and SelectTarget, which read it, and before
    // the pre-part, which takes the angle and speed worked out inside this call.
    SetCurrentEnemy(&attacker);
    attacker.isNextQteDino = false;  // only a waiting attacker is the "next" one
    attacker.ChangeEnemyState(EnemyState::QTEPart1);
    isActive = true;
    engine::Log("[QTEManager] " + attacker.gameObject().name() + " attacks: the QTE begins");
    SetupEnemy();
    // Read before the listeners of onQTEStarted run, so the choice of pre-part rests on the zoom
    // at the moment of the attack even if a listener changes it.
    const bool zoomed = QTEWorld::IsWeaponZoomed();
    onQTEStarted.Fire();
    SelectTarget(attacker);
    Time().SetTimeScale(Timelines::Enemy, qteEnemySlow);
    Time().SetTimeScale(Timelines::QTEPart1, 0);
    // Comes after the attacker is both current and queued, so the search for the next one cannot
    // return it.
    FindEnemiesInRange(true);
    if (zoomed) {
        StartPrePartZoomed();
    } else {
        StartPrePart();
    }
}

void QTEManager::SelectTarget(NavPointEnemyController& enemy) {
    const EnemyProperties* properties = enemy.properties.Get();
    selectedTargetHitBox = SelectOrgan(properties);
    targetFocusPoint = properties ? properties->GetHitBoxFocusPoint(selectedTargetHitBox) : nullptr;
}

// Picks the organ in order: a zombie gives the brain, a kill type of 2 to 5 is itself the hit box
// value, and anything above 5 gives the heart. Kill types below 2 leave the choice to chance. The
// cast ties the numbers 2 to 5 to HitBoxType, so reordering that enum changes the targets.
HitBoxType QTEManager::SelectOrgan(const EnemyProperties* properties) const {
    const NavPointEnemyController* enemy = currentQTEEnemy.Get();
    if (enemy && enemy->IsZombie()) return HitBoxType::BrainShot;
    const int killType = QTEWorld::KillTypeValue();
    if (killType >= 2 && killType <= 5) return static_cast<HitBoxType>(killType);
    if (killType > 5) return HitBoxType::HeartShot;
    // Drawn over the hit boxes themselves: the organ renderers may be more.
    const size_t count = properties ? properties->organHitboxes.size() : 0;
    if (count > 0) {
        // The upper end has to be exclusive: three organs must draw 0, 1 or 2. An empty slot in
        // the list falls through to the body shot below.
        const size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
        if (const SRCMesh* mesh = properties->organHitboxes[index].Get()) return mesh->hitboxType;
    }
    engine::LogError("[QTEManager] the attacker has no organ hit box; aiming at its body");
    return HitBoxType::BodyShot;
}

// Accepts null, which clears the sound and the enemy's own angle value. The angle and speed from
// UpdateModificators then keep their last values, as that method returns early.
void QTEManager::SetCurrentEnemy(NavPointEnemyController* enemy) {
    currentQTEEnemy = enemy;
    currentQTEEnemySound = enemy ? enemy->enemySounds.Get() : nullptr;
    dinoPart1SuccsessAngleMod = enemy ? enemy->stats.qtePart1SuccsessAngleMod : 0.0f;
    UpdateModificators();
    const EnemySounds* sounds = currentQTEEnemySound.Get();
    if (SoundQTEManager* sound = SoundQTEManager::Instance.Get(); sound && sounds) sound->Init(sounds->Sound);
}

// Works out the success angle and the speed for the current enemy. It runs on each change of
// enemy, so a chained QTE gets values of its own rather than those of the one before.
void QTEManager::UpdateModificators() {
    const NavPointEnemyController* enemy = currentQTEEnemy.Get();
    if (!enemy) return;
    LongAbsence =
        QTEDifficulty::IsLongAbsence(QTEWorld::LastGameSeconds(), engine::DateTime::UtcNow().ToUnixSeconds());
    // A long absence starts the streaks afresh; it is no result of this mission.
    if (LongAbsence) QTEWorld::ResetSavedStreaks();
    part1SuccessAngleMod = QTEDifficulty::Part1SuccessAngle(QTEDifficulty::Of(*enemy, LongAbsence));
    SpeedQte = QTEDifficulty::SpeedQte(*enemy, LongAbsence);
}

void QTEManager::SetupEnemy() {
    NavPointEnemyController* enemy = currentQTEEnemy.Get();
    if (!enemy) return;
    enemy->PrepareForQTE();
    if (QTEGui* gui = qteGUI.Get()) gui->EnableHPBar(enemy->GetPrecentHP());
}

// Finds the hunter that will attack soonest within the window. With a window of 3 and times of 0,
// 2.5, 1.2 and 4 it returns the one at 1.2: 0 is no pending attack here and 4 is too late. On a
// tie the first in the list stays. With no match it returns null and bestTime is infinity.
NavPointEnemyController* QTEManager::BestHunter(float window, bool skipQueued, float& bestTime) const {
    NavPointEnemyController* best = nullptr;
    bestTime = std::numeric_limits<float>::infinity();
    for (NavPointEnemyController* hunter : QTEWorld::GetAllHunters()) {
        if (hunter == currentQTEEnemy.Get()) continue;
        if (skipQueued && std::any_of(queuedEnemies.begin(), queuedEnemies.end(),
                                      [&](const auto& queued) { return queued.Get() == hunter; })) {
            continue;
        }
        const float t = hunter->TimeToQTE();
        if (t > 0 && t < bestTime && t < window) {
            best = hunter;
            bestTime = t;
        }
    }
    return best;
}

// Looks for one hunter to chain after this sequence and queues it early. Others are left alone.
void QTEManager::FindEnemiesInRange(bool usePreTime) {
    const float sequence = GetSingleQTETime(usePreTime);
    float t = 0;
    // Enemies run at qteEnemySlow meanwhile, so a sequence of 5 seconds at a slow of 0.1 brings
    // them just 0.5 seconds closer. The window is widened by that much.
    NavPointEnemyController* hunter = BestHunter(timeToNextQTE + sequence * qteEnemySlow, true, t);
    if (!hunter) return;
    if (TryQueueEnemy(*hunter)) hunter->ChangeEnemyState(EnemyState::QTEQueued);
    // Its approach is re-timed to end when this sequence does.
    hunter->SetTime(Timelines::Enemy, sequence > 0 ? t / sequence : 0.0f);
}

// -- pre-part and part 1 --

template <class PrePart>
void QTEManager::RunPrePart(PrePart& part) {
    part.Init(qteConfig);
    part.Setup(part1SuccessAngleMod, SpeedQte);
    part.SetEnemyControler(currentQTEEnemy.Get());
    part.SetTarget(targetFocusPoint.Get());
    part.StartPart([this] { StartPart1(); });
}

void QTEManager::StartPrePart() {
    state = QTEState::PrePart;
    QTEWorld::ForceQteRotation();
    QTEWorld::ForceWeaponIdle();
    RunPrePart(*Activated(prePartManager));
}

void QTEManager::StartPrePartZoomed() {
    state = QTEState::PrePart;
    QTEWorld::ForceQteRotation();
    QTEWorld::ResetWeaponForQTE();
    // ShowQteGUI and EnableTap call the unzoomed part whichever pre-part is running, so it needs
    // the configuration here as well.
    if (QTEPrePartManager* unzoomed = prePartManager.Get()) unzoomed->Init(qteConfig);
    RunPrePart(*Activated(zoomedPrePartManager));
}

// Part 1, the tapping, on this QTE's target; the tap button takes touches while it runs.
void QTEManager::RunPart1() {
    QTEPart1Manager* part = Activated(part1Manager);
    part->Init(qteConfig);
    part->SetEnemyControler(currentQTEEnemy.Get());
    part->SetTarget(targetFocusPoint.Get());
    part->StartPart([this] { Part1Ended(); });
    if (QTEGui* gui = qteGUI.Get()) gui->SetTapButtonTouchable(true);
}

void QTEManager::StartPart1() {
    state = QTEState::FirstPart;
    Deactivate(prePartManager);
    RunPart1();
}

// Decides between winning and dying. Leaving FirstPart at once makes later taps count for nothing,
// even while the button is still fading out.
void QTEManager::Part1Ended() {
    state = QTEState::Ended;
    if (QTEGui* gui = qteGUI.Get()) gui->SetTapButtonTouchable(false);
    SoundQTEEvents::Part1Ended.Fire();
    const QTEPart1Manager* part = part1Manager.Get();
    if (!part || !part->IsCompleted()) {
        Deactivate(part1Manager);
        // The tapping failed, but the end type still tells the death part whether a hit would have
        // killed: Part1Fail if so, NotEnoughDamage if the organ hit was too weak anyway.
        PrepareQTEDeath(static_cast<int>(CanInflictEnoughDamage() ? QTEDeathPart::EndType::Part1Fail
                                                                  : QTEDeathPart::EndType::NotEnoughDamage));
        return;
    }
    // Arms the single hit that HitSelectedOrgan spends. It is armed even when the damage will not
    // kill, so a bullet in the death sequence can still take HP.
    canHitEnemy = true;
    if (CanInflictEnoughDamage()) {
        if (TutorialManager::qteStep == QTETutStep::TapPhaseDontStop && QtePossibleToWin()) {
            // At this tutorial step Win waits until the popup is closed. The clean-up at the end
            // of this method does not wait and runs while the popup is up.
            PopupHelper::SetOnClose([this] { Win(); }, false);
            TutorialManager::ChangeQTEStep(QTETutStep::QTEWellDone);
        } else {
            Win();
        }
    } else {
        PrepareQTEDeath(static_cast<int>(QTEDeathPart::EndType::NotEnoughDamage));
    }
    if (QTEGui* gui = qteGUI.Get()) gui->HideTapButtonGUI();
    Deactivate(part1Manager);
}

// -- winning --

void QTEManager::Win() {
    engine::Log("[QTEManager] the QTE is won");
    QTEWorld::CountWin();
    QTEWorld::MarkMissionQTEWon();
    const NavPointEnemyController* enemy = currentQTEEnemy.Get();
    const bool completes = enemy && QTEWorld::WillCompleteLevel(enemy->stats.id, selectedTargetHitBox);
    if (!completes && MoveToNextQTE()) {
        SuccessPartStartNextQTE();
    } else {
        SuccessPart();
    }
}

bool QTEManager::MoveToNextQTE() {
    // The front entry is the enemy just beaten, so a size of 2 means one attacker is waiting.
    // Otherwise a hunter due within timeToNextQTE is kept in nextQteEnemy for GetNextEnemy.
    if (queuedEnemies.size() > 1) return true;
    float t = 0;
    nextQteEnemy = BestHunter(timeToNextQTE, true, t);
    return static_cast<bool>(nextQteEnemy);
}

// Expects the beaten enemy to be popped already. If the queue is then empty, the hunter found by
// MoveToNextQTE is pushed, so the front is again the attacker of the coming QTE.
NavPointEnemyController* QTEManager::GetNextEnemy() {
    if (!queuedEnemies.empty()) return queuedEnemies.front().Get();
    queuedEnemies.push_back(nextQteEnemy);
    return nextQteEnemy.Get();
}

// The won QTE's one shot: the organ hit lands here, so the kill is counted
// and reported like any other.
void QTEManager::HitSelectedOrgan() {
    NavPointEnemyController* enemy = currentQTEEnemy.Get();
    // The flag makes repeated calls harmless: the success parts land the hit as they start, and
    // the BulletHit that follows finds it spent.
    if (!canHitEnemy || !enemy) return;
    canHitEnemy = false;
    enemy->ApplyDamage(HitBoxes::CalculateDamage(*enemy, selectedTargetHitBox), selectedTargetHitBox);
    if (QTEGui* gui = qteGUI.Get()) gui->UpdateHP(std::max(enemy->GetPrecentHP(), 0.0f));
}

// Ends the chain with this kill. Popping the queue does not lose the enemy, as currentQTEEnemy
// still refers to it for the part and the hit.
void QTEManager::SuccessPart() {
    if (!queuedEnemies.empty()) queuedEnemies.pop_front();
    state = QTEState::Success;
    Deactivate(part1Manager);
    QTESuccessPart* part = Activated(successPartManager);
    part->Init(qteConfig);
    part->SetEnemyControler(currentQTEEnemy.Get());
    part->SetTarget(targetFocusPoint.Get());
    HitSelectedOrgan();
    part->StartPart([this] { EndQTE(); });
}

// Clears away just the part and the HP bar. Camera, weapon, queue and isActive are put back by
// RestoreIngame.
void QTEManager::EndQTE() {
    Deactivate(successPartManager);
    if (QTEGui* gui = qteGUI.Get()) {
        if (HPBar* bar = gui->hpBarHolder.Get()) bar->HideInstant();
    }
}

// Returns to normal play. The queue is emptied and isActive cleared before onQTEEnded fires, so
// its listeners see a finished QTE.
void QTEManager::RestoreIngame() {
    QTEWorld::RestoreGameCamera();
    ReInitialize();
    queuedEnemies.clear();
    QTEWorld::UnlockOutlines();
    onQTEEnded.Fire();
    SoundQTEEvents::StartPart2EventEnd.Fire();
    // Set after the listeners have run, so that the slow enemy speed at mission end is not
    // replaced by one they set.
    if (QTEWorld::CheckPostQTEMissionProgress()) Time().SetTimeScale(Timelines::Enemy, kMissionEndEnemyScale);
}

void QTEManager::ReInitialize() {
    QTEWorld::ResetWeaponState();
    isActive = false;
    currentQTEEnemy = nullptr;
    targetFocusPoint = nullptr;
    QTEWorld::ResetGameCamera();
    QTEWorld::DisableQteRotation();
    Deactivate(deathPart);
}

// Moves the queue on while the beaten enemy still dies on screen. From [A, B] it pops A and takes
// B, leaving [B]; from [A] alone it pops A and pushes the hunter C that was found, leaving [C].
void QTEManager::SuccessPartStartNextQTE() {
    NavPointEnemyController* dying = nullptr;
    if (!queuedEnemies.empty()) {
        dying = queuedEnemies.front().Get();
        queuedEnemies.pop_front();
    }
    QTESuccessPartNextQTE* part = Activated(successPartNextQTEManager);
    part->Init(qteConfig);
    part->SetNextEnemyControler(GetNextEnemy());
    // The dying enemy stays current for now, because the part and the hit below are about it.
    // StartNextQTE makes the switch.
    SetCurrentEnemy(dying);
    state = QTEState::SuccessStartNew;
    Deactivate(part1Manager);
    part->SetEnemyControler(currentQTEEnemy.Get());
    part->SetTarget(targetFocusPoint.Get());
    HitSelectedOrgan();
    part->StartPart([this] { StartNextQTE(); });
}

void QTEManager::StartNextQTE() {
    QTESuccessPartNextQTE* chained = successPartNextQTEManager.Get();
    NavPointEnemyController* next = chained ? chained->GetNextEnemy() : nullptr;
    SetCurrentEnemy(next);
    // The references can go empty while the success part plays, so the next attacker is checked
    // again here. Without one, normal play is restored instead of starting a part with no enemy.
    if (!next) {
        engine::LogError("[QTEManager] the next attacker is gone; the QTE ends");
        RestoreIngame();
        return;
    }
    SetupEnemy();
    next->ChangeEnemyState(EnemyState::QTEPart1);
    Time().SetTimeScale(Timelines::QTEPart1, 0);
    // Must follow SetCurrentEnemy, since SelectOrgan asks the current enemy whether it is a
    // zombie, and must come before the part is given its target.
    SelectTarget(*next);
    Deactivate(successPartNextQTEManager);
    QTEPreparePart1Manager* part = Activated(preparePart1Manager);
    part->Init(qteConfig);
    part->Setup(part1SuccessAngleMod, SpeedQte);
    part->SetEnemyControler(next);
    part->SetTarget(targetFocusPoint.Get());
    part->StartPart([this] { StartNewPart1(); });
}

void QTEManager::StartNewPart1() {
    // Looks one attacker further ahead, so a chain can go on past two. The estimate leaves out the
    // pre-part, which chained QTEs do not play.
    FindEnemiesInRange(false);
    Deactivate(successPartManager);
    state = QTEState::FirstPart;
    Deactivate(preparePart1Manager);
    RunPart1();
}

// -- losing --

void QTEManager::PrepareQTEDeath(int endType) {
    engine::Log("[QTEManager] the QTE is lost");
    QTEDeathPart* part = Activated(deathPart);
    part->Init(qteConfig);
    part->SetEnemyControler(currentQTEEnemy.Get());
    part->SetTarget(targetFocusPoint.Get());
    part->endType = static_cast<QTEDeathPart::EndType>(endType);
    part->StartPart([this] { EndGameplay(); });
    SoundQTEEvents::StartDeathQTEEvent.Fire();
}

// The lose reason and the lost mark are stored before the post-game screen is tried, so they are
// in place when it opens.
void QTEManager::EndGameplay() {
    SoundQTEEvents::StartDeathQTEEndEvent.Fire();
    GameStatusHolder::loseReason = GameStatusHolder::LoseReason::KilledByPredator;
    QTEWorld::MarkMissionQTELost();
    isActive = false;
    if (QTEWorld::TryGoToPostGame()) {
        QTEWorld::DisableGUICam();
        QTEWorld::DisableBackAction();
    }
    // Restarts the two timelines that PreStart slowed or stopped, whether or not the post-game
    // screen opened.
    Time().StartTime(Timelines::QTEPart1);
    Time().StartTime(Timelines::Enemy);
}

// Replays the tapping for the same enemy and organ without a new pre-part. The enemy is put back
// to 90% of its QTE distance, for example 4.5 for a distance of 5, and the target is not drawn
// again.
void QTEManager::RestartPart1() {
    QTEPrePartManager* pre = prePartManager.Get();
    if (pre) {
        pre->SetEndValues();
        qteConfig.Reset();
        pre->PrepareAimMarker();
    } else {
        qteConfig.Reset();
    }
    if (NavPointEnemyController* enemy = currentQTEEnemy.Get())
        enemy->ResetMoveToPlayer(enemy->qteDistance * 0.9f, 0.02f);
    EnableTap();
    StartPart1();
}

// -- scene-bound calls --

void QTEManager::ShowQteGUI() {
    if (QTEPrePartManager* pre = prePartManager.Get()) pre->PrepareAimMarker();
    if (QTEGui* gui = qteGUI.Get()) {
        // The ring is filled where a tap does not yet succeed: an angle value of 0.25 gives a fill
        // of 0.75. The value must be set before the show routine, which runs on the GUI so that
        // ResetGUI can stop it.
        gui->successZoneStartSize = 1 - part1SuccessAngleMod;
        gui->StartRoutine(gui->ShowAimGUI());
    }
    SoundQTEEvents::OnQTEStarted.Fire();
}

void QTEManager::ShowTapButtonGUI() {
    EnableTap();
    if (QTEGui* gui = qteGUI.Get()) gui->ShowTapButtonGUI();
}

void QTEManager::EnableTap() {
    if (QTEPrePartManager* pre = prePartManager.Get()) pre->StartAimAnim();
}

void QTEManager::QTEButtonTap() {
    // Guards against taps that arrive before part 1 starts or after it has ended.
    if (state != QTEState::FirstPart) return;
    if (QTEPart1Manager* part = part1Manager.Get()) part->ButtonTap();
}

void QTEManager::BulletHit() {
    HitSelectedOrgan();
    if (EnemySounds* sounds = currentQTEEnemySound.Get()) sounds->PlayHitSound();
    if (SoundQTEManager* sound = SoundQTEManager::Instance.Get()) sound->PlayShoot();
    // In a chained win the camera has to leave the dying enemy for the next one, so following ends
    // with the shot. A final win has no such step.
    if (state == QTEState::SuccessStartNew) {
        if (QTESuccessPartNextQTE* part = successPartNextQTEManager.Get()) part->DisableFollow();
    }
}

void QTEManager::BulletMiss() {
    if (EnemySounds* sounds = currentQTEEnemySound.Get()) sounds->PlayHitSound();
    if (SoundQTEManager* sound = SoundQTEManager::Instance.Get()) sound->PlayShoot();
    // When the organ hit cannot kill, even a miss lands it if it is still armed: 100 HP with 60
    // damage leaves 40. When it could kill, a miss takes no HP.
    if (!QtePossibleToWin()) HitSelectedOrgan();
}
