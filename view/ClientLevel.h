// The view of one game where somebody plays: its pictures, samples and music,
// the pre-rendered terrain of the normal and the flipped view, the queues of
// the current frame, the score rows and the last four game messages.
#pragma once

#include <allegro.h>

#include <cstdint>

#include "sim/GameTypes.h"
#include "sim/PictureCheck.h"
#include "view/ClientFlag.h"
#include "view/ClientWizard.h"
#include "view/MyWizard.h"
#include "view/SoundEffects.h"

struct ScoreRow {
    int32_t who;  // wizard index, or team 0 or 1 in the team board
    int32_t score;
    int32_t kills;
    int32_t deaths;
    int32_t suicides;
};

struct MessageLine {
    int32_t actor;    // whose text colour the line takes
    int32_t other;    // the second wizard named, or 0
    int32_t message;  // message code 1..18; 0 shows nothing
};

constexpr int playViewWidth = 1024;
constexpr int playViewHeight = 728;
constexpr int messageLineCount = 4;
constexpr int powerupKinds = 5;

// Why the view of a game could not be set up. On any failure initialize has
// released everything it made.
enum class ViewSetupResult {
    ok,
    soundNotLoaded,       // a sample or the music is missing or unreadable
    pictureNotLoaded,     // a game picture is missing, unreadable or too small
    mapNotLoaded,         // the chosen map picture
    backgroundNotLoaded,  // the chosen backdrop
    brickNotLoaded,       // the chosen brick picture
    oddMapWidth,          // the flipped view cannot meet the terrain of an odd width
    outOfMemory,          // a picture, the terrain above all, cannot be created
};

class ClientLevel {
public:
    // Set-up and release of one game's view.
    ViewSetupResult initialize(const char* mapName, const char* backgroundName, const char* brickName);
    void createMyWizard(int inputDevice);
    // Loads and dyes wizard `index`'s pictures (and team `index`'s flag and
    // beacon for wizards 0 and 1). False for an index out of range or a
    // picture that cannot be loaded.
    bool createWizard(Color color, int index);
    void createScoreBoard();
    // Frees every picture, sample and the music; safe after a failed
    // initialize and when called twice.
    void destroy();

    // One received frame: sprites and events, panels, the shown frame.
    void drawQueues();
    void loadPlayerMap();
    void loadText();
    void viewPlayerMap();
    // The end-of-game table.
    void endWindow();

    // Why initialize refused the chosen map, backdrop or brick picture.
    PictureFault pictureFault = PictureFault::none;

    BITMAP* brickMask = nullptr;
    BITMAP* heightMap[2] = {};
    BITMAP* background = nullptr;
    BITMAP* terrain[2] = {};
    BITMAP* playView = nullptr;
    BITMAP* spriteBuffer = nullptr;
    BITMAP* magicBuffer = nullptr;
    BITMAP* powerupBuffer = nullptr;
    BITMAP* arrowSheet = nullptr;
    BITMAP* arrows[2] = {};
    BITMAP* compassPanel = nullptr;
    BITMAP* scorePanel = nullptr;
    BITMAP* messagePanel = nullptr;
    BITMAP* powerupSheet = nullptr;
    BITMAP* powerupFrames[powerupKinds] = {};
    int32_t mirrorX;
    int32_t mirrorY;
    bool scoreChanged;
    bool messagesChanged;
    ClientWizard wizards[maxPlayers];
    SoundEffects sounds;
    MyWizard me;
    int32_t myRank;
    int32_t numWizards;
    QueueEntry drawQueue[drawQueueCapacity];
    QueueEntry eventQueue[eventQueueCapacity];
    int32_t drawQueueSize;
    int32_t eventQueueSize;
    int32_t gameType;
    ClientFlag flags[2];
    ScoreRow scoreBoard[maxPlayers];
    ScoreRow teamBoard[2];
    MessageLine messages[messageLineCount];
};
