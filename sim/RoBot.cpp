#include "sim/RoBot.h"

#include "sim/GameTypes.h"

const char* const botKindPrefix[7] = {
    "", "Bursar ", "Wrangler ", "Lecturer ", "Chair ", "Dean ", "Archchancellor ",
};

RoBot::RoBot() : moves() { kind = notABot; }

RoBot::~RoBot() { moves.destroy(); }

void RoBot::createBot(int botKind) {
    kind = botKind;
    wanderDir = 0;
    target = noTarget;
    wander = false;
    aimDirection = 0;
    aimPitch = 0;
}
