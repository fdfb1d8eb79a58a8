// The frame of every tick: composed once on the host, split off the gathered
// bytes and read on each player. The largest frame the host can compose.
#include <benchmark/benchmark.h>

#include <memory>

#include "front/Protocol.h"

namespace {

// Both queues are filled to capacity with long numbers, so the composed text has as many entries
// as fit and wide coordinates in each of them.
struct LargestFrame {
    QueueEntry draws[drawQueueCapacity];
    QueueEntry events[eventQueueCapacity];
    LargestFrame() {
        const char drawTags[] = "wmfp";
        const char eventTags[] = "scg";
        for (int k = 0; k < drawQueueCapacity; k++) {
            draws[k] = QueueEntry{};
            // The modulus skips the terminating zero of the tag string: k = 5 gives tag 'm' and
            // index 5, k = 8 gives 'w' again.
            draws[k].tag = drawTags[k % 4];
            draws[k].index = k % 32;
            draws[k].x = -123456789 + k;
            draws[k].y = 987654321 - k;
        }
        for (int k = 0; k < eventQueueCapacity; k++) {
            events[k] = QueueEntry{};
            events[k].tag = eventTags[k % 3];
            events[k].index = k % 13;
            // Counting up from -2000000000 stays inside a 32-bit int and keeps ten digits and the
            // sign.
            events[k].y = -2000000000 + k;
        }
    }
};

void composeLargestFrame(benchmark::State& state) {
    auto frame = std::make_unique<LargestFrame>();
    MessageText text;
    for (auto _ : state) {
        composeFrame(text, frame->draws, drawQueueCapacity, frame->events, eventQueueCapacity);
        benchmark::DoNotOptimize(text.data());
    }
    // Each pass composes the same frame, so the last length stands for all of them.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(composeLargestFrame);

void splitAndReadLargestFrame(benchmark::State& state) {
    auto frame = std::make_unique<LargestFrame>();
    MessageText text;
    // Composed once before the timed loop, so that only the splitting and reading are measured.
    composeFrame(text, frame->draws, drawQueueCapacity, frame->events, eventQueueCapacity);
    auto view = std::make_unique<ClientLevel>();
    bool newFrame = false;
    for (auto _ : state) {
        int length = messageLength(MessageKind::game, text.data(), text.size());
        readGameMessage(text.data(), length, *view, newFrame);
        // Using a field of the last draw entry keeps the compiler from dropping the reading as
        // unused work.
        benchmark::DoNotOptimize(view->drawQueue[drawQueueCapacity - 1].y);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(splitAndReadLargestFrame);

}  // namespace
