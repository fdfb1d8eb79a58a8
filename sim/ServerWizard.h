// One wizard slot of the host's world.
#pragma once

#include "sim/GameTypes.h"
#include "sim/Magic.h"

// Standing and walking obey movement input; the other states run by themselves in moveWizard until
// the wizard stands again or respawns.
enum WizardState : int {
    standing = 0,
    walking = 1,
    climbing = 2,
    dropping = 3,
    falling = 4,
    chicken = 5,
    dead = 6,
    spawning = 7,
};

struct ServerWizard {
    void getDirection();
    void calculateSpeed(float factor);
    bool fireMagic();

    char name[24];
    Color color;
    float x, y;
    // The proposed position and tile, adopted only once step or a finished climb accepts them.
    float nextX, nextY;
    int col, row;
    int height;
    int nextCol, nextRow;
    int nextHeight;
    // Offset from the current tile's surface: 0 is on it, negative above.
    int z;
    int dx, dy;
    int direction;
    int pitch;
    int turn, tilt;
    int stateTick;
    int frame;
    int frameTick;
    int fire;
    int fireDelay;
    int facing;
    int state;
    int hitBy;
    int hitTimer;
    int chickenPose;
    int health;
    int score, kills, deaths, suicides;
    int quit;
    int isBot;
    Magic magic[maxMagic];
    int invisibleTimer, speedTimer, damageTimer, rapidFireTimer;
};
