// The host's authoritative world: map, wizards, bolts, bots, teams, powerups
// and the two queues that each tick hands to the protocol.
#pragma once

#include <allegro.h>

#include "sim/GameTypes.h"
#include "sim/PathSearch.h"
#include "sim/PictureCheck.h"
#include "sim/RoBot.h"
#include "sim/ServerWizard.h"

struct Team {
    int score;
    int kills, deaths, suicides;
    int baseX, baseY;
    int flagX, flagY;
    int baseCol, baseRow, baseHeight;
    int flagCol, flagRow, flagHeight;
    int flagZ;
    int carrier;
};

enum PowerupType : int {
    noPowerup = 0,
    invisibilityPowerup = 1,
    speedPowerup = 2,
    healthPowerup = 3,
    damagePowerup = 4,
    rapidFirePowerup = 5,
};

struct Powerup {
    int type;
    int col, row;
    int height;
    int x, y;
    int timer;
};

// Why a game could not be set up; initialize leaves the world released on failure.
enum class WorldSetupResult {
    ok,
    mapNotLoaded,
    panelNotLoaded,
    outOfMemory,
    noUsableCell,
};

class ServerLevel {
public:
    ServerLevel();
    ~ServerLevel();
    ServerLevel(const ServerLevel&) = delete;
    ServerLevel& operator=(const ServerLevel&) = delete;

    // World set-up and the map picture.
    WorldSetupResult initialize(const char* mapName, int pointsToWin, int gameType, bool friendlyFire);
    void destroy();

    // Wizards.
    void createWizard(Color color, const char* name);
    void spawn(int i);
    void moveWizard(int i, int dx, int dy, int turn, int tilt, bool fire);

    // Bolts, hits, scoring, powerups and the draw queue.
    void moveMagic();
    void checkCollisions();
    int gameOver();
    void movePowerups();
    void arrangeQueue1();

    // Bots.
    void aStar(int bot, int col, int row);
    void botInput(int bot, int& dx, int& dy, int& turn, int& tilt, bool& fire);

    BITMAP* heightMap;
    BITMAP* tileLookup;
    bool reverseOrder;
    bool friendlyFire;
    Powerup powerups[4];
    ServerWizard wizards[maxPlayers];
    RoBot bots[maxPlayers];
    int numWizards;
    Team teams[2];
    QueueEntry drawQueue[drawQueueCapacity];
    QueueEntry eventQueue[eventQueueCapacity];
    int drawQueueSize;
    int eventQueueSize;
    int pointsToWin;
    int gameType;
    bool finished;
    int tick;
    // Why initialize refused the map or the tile template picture.
    PictureFault pictureFault = PictureFault::none;

    // ---- Bots: path search scratch, kept for the whole game ----
    PathSearch pathSearch;
    // ---- end of bots ----
};
