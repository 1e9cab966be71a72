/*
 * Draws four on-screen counters and a restart button, and turns a camera around a target. The
 * counters, the screen size and the current instance are class-wide, so OnConstruct has to run
 * before the buttons get a size and before Restart can reach a spawner. Of the counters only pNr
 * is clamped, once while drawing and again just before a spawn.
 */
#include "game/tools/spawner_test.h"

#include <algorithm>
#include <string>

#include "engine/app/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/gui.h"
#include "game/core/static_reset.h"

namespace {

const StaticReset kReset{"SpawnerTest", &SpawnerTest::ResetForTesting};

constexpr float kOrbitStep = 0.02f;

}  // namespace

void SpawnerTest::ResetForTesting() noexcept {
    actualDino = {};
    camTarget = {};
    width = 0;
    height = 0;
    instance = {};
    enemyNR = 2;
    spawnGNr = 0;
    sNr = 0;
    pNr = 0;
}

void SpawnerTest::OnConstruct() {
    instance = engine::Ref<SpawnerTest>(*this);
    width = engine::Screen::width();
    height = engine::Screen::height();
}

void SpawnerTest::OnFirstFrame() {
    const engine::Vector3 angles = transform().eulerAngles();
    // x carries the yaw and y the pitch, matching the mouse axis that drives each, so the two
    // angles are swapped.
    x = angles.y;
    y = angles.x;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
}

void SpawnerTest::LateFrameUpdate() {
    if (!camTarget || !cam) return;
    distance += engine::Input::GetAxis("Mouse ScrollWheel");
    if (engine::Input::GetMouseButton(1)) {
        x += engine::Input::GetAxis("Mouse X") * xSpeed * kOrbitStep;
        y += engine::Input::GetAxis("Mouse Y") * ySpeed * kOrbitStep;
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const engine::Quaternion rotation = engine::Quaternion::Euler(y, x, 0);
    cam->transform().SetRotation(rotation);
    // The offset turns with the camera, which therefore keeps facing the target: unrotated at
    // distance 10, it stands at the target plus (0, 0, -10).
    cam->transform().SetPosition(rotation * engine::Vector3(0, 0, -distance) + camTarget->position());
}

float SpawnerTest::ClampAngle(float angle, float min, float max) noexcept {
    // With the limits -20 and 80, an angle of 370 becomes 10 and stays, while -400 becomes -40 and
    // ends at -20.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void SpawnerTest::DrawImmediateGui() {
    Counter("PlSpawn ", pNr, 0.6f, true);
    ClampSpawnIndex();
    Counter("ENEMY ", enemyNR, 0.7f, true);
    Counter("Spawn ", spawnGNr, 0.8f, true);
    Counter("SNr ", sNr, 0.9f, false);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (engine::GUI::Button(engine::Rect{0.9f * w, 2 * h / 11, w / 11, h / 12}, "RESTART")) Restart();
}

void SpawnerTest::Counter(const char* label, int& value, float xFraction, bool fastStep) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float left = xFraction * w;
    (void)engine::GUI::Button(engine::Rect{left, 0, w / 11, h / 12},
                              std::string(label) + std::to_string(value));
    const int step = fastStep && engine::Input::GetKey(engine::KeyCode::LeftShift) ? 5 : 1;
    if (engine::GUI::Button(engine::Rect{left, h / 11, w / 22, h / 12}, "-")) value -= step;
    if (engine::GUI::Button(engine::Rect{left + w / 22, h / 11, w / 22, h / 12}, "+")) value += step;
}

void SpawnerTest::ClampSpawnIndex() noexcept {
    int last = 0;
    // The max turns the -1 of an empty point list into 0, since std::clamp needs a low bound no
    // greater than the high one. Four points give the range 0 to 3.
    if (instance && instance->playerSpawner)
        last = std::max(0, static_cast<int>(instance->playerSpawner->playerSpawnPoints.size()) - 1);
    pNr = std::clamp(pNr, 0, last);
}

void SpawnerTest::Restart() {
    if (actualDino) engine::Destroy(*actualDino);
    if (!instance || !instance->playerSpawner) return;
    ClampSpawnIndex();
    instance->playerSpawner->SpawnPlayer(pNr);
}
