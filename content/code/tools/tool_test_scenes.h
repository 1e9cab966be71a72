#pragma once
// The tool test scenes: one small scene per test tool, loaded by name, each
// holding the objects its tool works on. None is reached from the game.

namespace content {

inline constexpr const char* kMoveTestScene = "MoveTest";
inline constexpr const char* kToggleTestScene = "ToggleTest";
inline constexpr const char* kCameraReplacementTestScene = "CameraReplacementTest";
inline constexpr const char* kFlowItemTestScene = "FlowItemTest";
inline constexpr const char* kTrailerTestScene = "TrailerTest";
inline constexpr const char* kTriggerTestScene = "TriggerTest";
inline constexpr const char* kCollidersTestScene = "CollidersTest";
inline constexpr const char* kReferenceSpawnerScene = "ReferenceSpawnerTest";
inline constexpr const char* kNavPointSpawnTestScene = "NavPointSpawnTest";
inline constexpr const char* kSpawnerTestScene = "SpawnerTest";
inline constexpr const char* kTurnCurveTestScene = "TurnCurveTest";
inline constexpr const char* kRestrictedZoneTestScene = "RestrictedPlayerZoneTest";
inline constexpr const char* kAngleTestScene = "AngleTest";

// The enemy kinds the spawn test cycles through.
inline constexpr int kSpawnTestEnemyKinds[] = {2, 3, 4};

}  // namespace content
