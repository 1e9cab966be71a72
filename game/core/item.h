#pragma once
// A record of a usable item with its price and effect. No part of the game
// makes or reads one.

#include <string>

class Item {
public:
    int id = 0;
    std::string itemName;
    std::string description;
    bool consumable = false;
    std::string effect;
    int effectTime = 0;
    std::string texturePath;
    std::string price;
    bool adColony = false;
    int amount = 0;
    std::string variableName;
};
