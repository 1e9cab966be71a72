#pragma once
// One enemy kind, as the enemies table gives it: the model to load, prey or
// hunter, health, speeds, reaction, what it changes in the QTE attack
// sequence, where it stands in the enemy showcase and its information text.
// A value record; copies share the information text.

#include <memory>

#include "engine/math/vector3.h"
#include "game/data/string_data.h"

enum class TypesOfEnemies { Prey = 0, Hunter = 1 };

class Enemy {
public:  // commands
    // The translated information text from the enemy's size: −1 stands for
    // a value the table does not give.
    void SetInformationTemplate(float height, float length);

public:
    int id = 0;
    int templateID = 0;  // the enemy model to load
    TypesOfEnemies type = TypesOfEnemies::Prey;
    int hp = 0;
    float normalSpeed = 0;
    float actionSpeed = 0;
    float acceleration = 0;
    float reactionDelay = 0;  // seconds
    float qtePart1SuccsessAngleMod = 0;
    float qtePart2SuccsessRadiusMod = 0;
    float qtePart2DropSpeedMod = 0;
    engine::Vector3 presentationPosition;
    engine::Vector3 presentationRotation;  // Euler angles, degrees
    engine::Vector3 presentationScale;
    std::shared_ptr<StringData> enemyInformaction;
};
