// The small decisions of a drawn frame, kept apart from the pictures so that
// each can be checked on its own.
#pragma once

#include <allegro.h>

#include <cstdint>

struct ScoreRow;

// Where a sound is heard: everywhere when its y is 0, else within a box
// around the local wizard (dx, dy: sound minus wizard).
bool soundHeard(int64_t dx, int64_t dy, int32_t soundY);

// The beacon's tip in play-view pixels and its turn. dx, dy: flag minus local
// wizard in unturned map pixels. False when the tip would lie so far off the
// play view that nothing of it could show.
struct BeaconPlacement {
    int x;
    int y;
    fixed angle;
};
bool placeBeacon(int64_t dx, int64_t dy, int32_t height, int32_t z, bool flipped, BeaconPlacement* out);

// An aim direction or pitch from outside as one of the 48 steps of a turn,
// 0..47: the arrow it draws is the same, and the angle arithmetic stays in range.
int directionStep(int64_t direction);

// A count from outside held to 0..limit.
int clampCount(int n, int limit);

// The two team game types; any other value plays as every wizard for himself.
bool isTeamGame(int gameType);

// Bubble sorts that keep equal rows in their order: by score, highest first;
// and for the final table by score, then kills.
void sortByScore(ScoreRow* rows, int count);
void sortByScoreThenKills(ScoreRow* rows, int count);

// The row whose `who` is `who`, or -1.
int findRow(const ScoreRow* rows, int count, int who);
