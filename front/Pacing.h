// Pacing of the loops that run at most 20 passes a second, and the waits of
// the program.
#pragma once

#include <cstdint>

extern int64_t frequency;
extern int64_t frameStart;
extern int64_t frameEnd;

// The counter and the bare sleep behind one seam, so tests never wait on
// the clock.
struct PaceClock {
    int64_t (*now)();
    void (*sleepMs)(int ms);
};
extern PaceClock paceClock;

// Milliseconds to rest after a pass from `start` to `end`, or -1 for none.
int paceRest(int64_t start, int64_t end, int64_t countsPerSecond);

// The first step of a paced pass.
void startFrame();
// The last step of a paced pass: rests out the rest of the 1/20 s.
void paceFrame();

// Every wait of the program goes through here: the connections of a game
// that has ended keep closing meanwhile, whatever screen is shown.
void programRest(int ms);
// Rests 100 ms at a time until C is held.
void waitForC();
// A failure line and "Press C to Continue", shown; then waits for C.
void reportFailure(const char* text);
// Before the program ends: serves the closing connections until each has
// closed, so no player loses its final scores (at most their hold).
void finishClosing();
