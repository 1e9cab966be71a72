#pragma once
// One daily mission: its texts, picture, target quantity range, the chance of
// being drawn and its reward. The daily-mission table fills the pool; the
// target drawn, the progress and the claim belong to the two missions the
// saved record keeps.

class DailyMissionData {
public:
    int id = 0;
    int nameTextNo = 0;
    int progressTextNo = 0;
    int imageNo = 0;  // −1 when the table gives none
    int targetQuantity = 0;
    int missionTargetQuantityMin = 0;
    int missionTargetQuantityMax = 0;
    int probability = 0;
    bool isRandom = false;
    int rewardId = 0;
    int rewardQuantity = 0;
    bool firstTimeFake = false;
    int applyModificator = 0;
    bool inTutorial = false;
    float progress = 0;
    bool claimed = false;
};
