#pragma once
// Holds the map scene's mission set-up and controller together for the
// scene's own references; it does nothing itself.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class GameController;
class MissionInitializer;

class GameManagerFix final : public engine::Component {
public:
    engine::Ref<MissionInitializer> missionInitializer;
    engine::Ref<GameController> gameController;
};
