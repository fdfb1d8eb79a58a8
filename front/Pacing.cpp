/*
 * Holds paced loops to 20 passes a second and routes the program's waits through programRest,
 * which serves closing connections before it sleeps. A paced pass calls startFrame first and
 * paceFrame last, since the two share frameStart.
 */
#include "front/Pacing.h"

#include <allegro.h>

#include "front/Closing.h"
#include "platform/Counter.h"
#include "view/Frame.h"

int64_t frequency = 1;
int64_t frameStart = 0;
int64_t frameEnd = 0;

namespace {
int64_t counterNow() {
    int64_t c = 0;
    counter::QueryPerformanceCounter(&c);
    return c;
}
void restMs(int ms) { rest(static_cast<unsigned>(ms)); }
}  // namespace

PaceClock paceClock{counterNow, restMs};

int paceRest(int64_t start, int64_t end, int64_t countsPerSecond) {
    // With 1000 counts a second, a pass from 0 to 20 has its limit at 50 and rests 30 ms; one that
    // ends at 50 or later gets -1 and no rest.
    int64_t limit = start + countsPerSecond / 20;
    if (end >= limit) return -1;
    double t = (static_cast<double>(start) + static_cast<double>(countsPerSecond) / 20.0 -
                static_cast<double>(end)) *
               1000.0 / static_cast<double>(countsPerSecond);
    return static_cast<int>(t);
}

void startFrame() { frameStart = paceClock.now(); }

void paceFrame() {
    frameEnd = paceClock.now();
    int t = paceRest(frameStart, frameEnd, frequency);
    if (t >= 0) programRest(t);
}

void programRest(int ms) {
    serveClosing();
    paceClock.sleepMs(ms);
}

void waitForC() {
    while (!key[KEY_C]) programRest(100);
}

void reportFailure(const char* text) {
    printStatus("%s", text);
    printStatus("Press C to Continue");
    showFrame();
    waitForC();
}

void finishClosing() {
    // Each closes by its hold at the latest, so this ends.
    while (closingCount() > 0) programRest(10);
}
