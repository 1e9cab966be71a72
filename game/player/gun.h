#pragma once
// One upgrade step of one gun, as the gun table gives it. A gun group (the
// model, 0 to 13) has 15 steps; a record's id is group × 15 + step (1 to 15),
// its `gunID` is group + 1 and its `upgradeLevel` is step − 1. A value record.

class Gun {
public:
    static constexpr int kMaximumUpgradeLevel = 14;

public:  // queries
    [[nodiscard]] bool IsMaximumUpgraded() const noexcept { return upgradeLevel == kMaximumUpgradeLevel; }

public:
    int id = 0;
    int gunID = 0;  // group + 1
    bool waterRessistance = false;
    int upgradeLevel = 0;  // 0 to 14
    int mapLockMin = 0;
    int mapLockMax = 0;
    int cost1Id = 0;
    int cost1Quant = 0;  // −1 when the table gives "-": the step cannot be bought with cost 1
    int cost2Id = 0;
    int cost2Quant = 0;
    int upgradeTime = 0;  // seconds
    int upgradeSkipID = 0;
    int upgradeSkipQuant = 0;
    int maxZoom = 0;
    int infraVisionTime = 0;
    int damage = 0;
    int damageUnderwater = 0;
    int stability = 0;
    int clipSize = 0;
    int boltTime = 0;
    float reloadTime = 0;
    int scopeID = 0;
    float qteReloadSection = 0;
    float reloadZoomedSpeed = 0;
    float reloadUnzoomedSpeed = 0;
    float boltSpeed = 0;
    float shootSpeed = 0;
};
