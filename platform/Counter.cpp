/*
 * Serves the POSIX monotonic clock as one nanosecond count, so setting the wall clock does not
 * disturb intervals between two readings.
 */
#include "platform/Counter.h"

#include <time.h>

namespace counter {

bool QueryPerformanceCounter(int64_t* count) {
    timespec t;
    if (clock_gettime(CLOCK_MONOTONIC, &t) != 0) return false;
    *count = static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    return true;
}

bool QueryPerformanceFrequency(int64_t* frequency) {
    *frequency = 1000000000LL;
    return true;
}

}  // namespace counter
