#pragma once
// The games-service leaderboards.

class Leaderboards {
public:
    static void Init();
};
