// Vocabulary shared by the world, the view, the front end and the editor.
#pragma once

#include <cstdint>

constexpr int maxPlayers = 32;
constexpr int noTarget = maxPlayers;  // no wizard: no carrier, no hitter, no bot target
constexpr int maxMagic = 5;
constexpr int drawQueueCapacity = 198;  // one per wizard, five bolts each, two flags, four powerups
constexpr int eventQueueCapacity = 550;
constexpr int thinkPeriod = 64;

constexpr float rightCorners = 0.61802894f;
constexpr float leftCorners = 2.5235636f;
constexpr int whiteInt = 0xFFFFFF;
constexpr int pinkInt = 0xFF00FF;
constexpr float pi = 3.1415927f;
constexpr float redValue = 0.31f;
constexpr float greenValue = 0.51f;
constexpr float blueValue = 0.18f;
constexpr float xFactor = 0.8831819f;
constexpr float yFactor = 0.46788773f;
constexpr float zFactor = 0.8318004f;
constexpr float xFactor2 = 0.78108108f;
constexpr float yFactor2 = 0.21891892f;
constexpr float zFactor2 = 0.69189191f;
constexpr float magicSpeed = 25.0f;
constexpr float gravity = 0.8318004f;

// A robe colour, each channel 0..255.
struct Color {
    int32_t red;
    int32_t green;
    int32_t blue;
};

enum GameType : int {
    chickenFight = 0,
    teamChickenFight = 1,
    captureTheFlag = 2,
};

// Sound ids: the index of an 's' event and the order of the samples.
enum SoundId : int {
    soundWhee = 0,
    soundHup = 1,
    soundOof = 2,
    soundWaaa = 3,
    soundSpellCast = 4,
    soundSpellHit = 5,
    soundChicken = 6,
    soundCapture = 7,
    soundReturn = 8,
    soundWinner = 9,
    soundPower = 10,
    soundScore = 11,
    soundNooo = 12,
    soundCount = 13,
};

// Game message codes carried in the `message` of a 'g' event.
enum MessageCode : int {
    messageKillFirst = 1,       // 1..5: a bolt turns an opponent into a chicken
    messageVoidFirst = 6,       // 6..10: a fall into the void ends
    messageFlagTaken = 11,
    messageCarrierChicken = 12,
    messageFlagReturned = 13,
    messageFlagCaptured = 14,
    messageCarrierVoid = 15,
    messageTeamKillFirst = 16,  // 16..18: a bolt turns a team-mate into a chicken
    messageCodeCount = 18,
};

// One record of the draw queue ('w', 'm', 'f', 'p') or the event queue
// ('s', 'c', 'g'). A writer sets only the fields of its tag.
struct QueueEntry {
    char tag;
    int32_t index;
    int32_t x;
    int32_t y;
    int32_t col;
    int32_t row;
    int32_t height;
    int32_t z;
    int32_t facing;
    int32_t flippedAngle;
    int32_t frame;
    int32_t fire;
    int32_t hitBy;
    int32_t hitTimer;
    int32_t direction;
    int32_t pitch;
    int32_t message;
    int32_t carrier;
    int32_t invisible;
};

// The next free record of a queue, tagged and counted; null when the queue
// is full (or its size is not a valid count), so nothing is written past it.
inline QueueEntry* appendQueueEntry(QueueEntry* queue, int& size, int capacity, char tag) {
    if (size < 0 || size >= capacity) return nullptr;
    QueueEntry* entry = &queue[size++];
    entry->tag = tag;
    return entry;
}

// One wizard's input for one tick. Producers keep dx, dy in -2..2 (magnitude 2
// runs) and turn, tilt in -1..1; values from the network arrive unbounded.
struct InputTuple {
    int dx = 0;
    int dy = 0;
    int turn = 0;
    int tilt = 0;
    bool fire = false;
};
