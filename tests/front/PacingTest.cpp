#include <gtest/gtest.h>

#include <vector>

#include "front/Pacing.h"

TEST(Pacing, RestsOutTheRemainderInWholeMilliseconds) {
    struct Case {
        int64_t start, end, frequency;
        int rest;
    } cases[] = {
        {0, 123456, 10000000, 37},       // 37.6544 truncated
        {1000, 1000, 10000000, 50},      // an instant pass rests the whole 50 ms
        {0, 500000, 10000000, -1},       // exactly at the limit: no rest
        {0, 700000, 10000000, -1},       // a slow pass: the next starts at once
        {0, 499999, 10000000, 0},        // a hair under the limit rests 0 ms
        {0, 12345678, 1000000000, 37},   // the platform counter's nanoseconds
        {0, 50, 1001, -1},               // the limit is truncated to whole counts
        {0, 49, 1001, 1},                // but the rest keeps the fraction: 1.049 ms
    };
    for (const Case& c : cases) EXPECT_EQ(paceRest(c.start, c.end, c.frequency), c.rest) << c.end;
}

namespace {
int64_t fakeNow = 0;
std::vector<int> slept;
int64_t readFake() { return fakeNow; }
void recordSleep(int ms) { slept.push_back(ms); }
}  // namespace

TEST(Pacing, PaceFrameUsesTheCounterAndSleepsOnlyWhenEarly) {
    PaceClock saved = paceClock;
    int64_t savedFrequency = frequency;
    paceClock = {readFake, recordSleep};
    frequency = 10000000;

    fakeNow = 5000000;
    startFrame();
    fakeNow += 123456;
    paceFrame();
    fakeNow = 9000000;
    startFrame();
    fakeNow += 600000;
    paceFrame();

    EXPECT_EQ(slept, std::vector<int>{37});
    EXPECT_EQ(frameStart, 9000000);
    EXPECT_EQ(frameEnd, 9600000);
    paceClock = saved;
    frequency = savedFrequency;
}
