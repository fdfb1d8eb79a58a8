// The decisions of one bot slot; bots[i] drives wizard i when it is a bot.
#pragma once

#include "sim/MoveList.h"

enum BotKind : int {
    notABot = 0,
    bursar = 1,
    wrangler = 2,
    lecturer = 3,
    chair = 4,
    dean = 5,
    archchancellor = 6,
};

// Name prefix of each bot kind, indexed by kind (entry 0 unused).
extern const char* const botKindPrefix[7];

class RoBot {
public:
    RoBot();
    ~RoBot();
    RoBot(const RoBot&) = delete;
    RoBot& operator=(const RoBot&) = delete;

    void createBot(int kind);
    void duelingShot(float x1, float y1, int z1, float x2, float y2, int z2);
    void directionInput(int& dx, int& dy);

    int kind;
    int wanderDir;
    int target;
    bool wander;
    int aimDirection;
    int aimPitch;
    MoveList moves;
};
