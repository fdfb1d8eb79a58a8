// The high-resolution monotonic counter that paces the frame loops.
#pragma once

#include <cstdint>

namespace counter {

// Counts since an arbitrary start; never goes back.
bool QueryPerformanceCounter(int64_t* count);
// Counts per second.
bool QueryPerformanceFrequency(int64_t* frequency);

}  // namespace counter
