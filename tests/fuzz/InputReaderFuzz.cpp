// The host's reader of a player's input, and where it finds the next one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "front/Protocol.h"
#include "tests/common/AllegroTestEnv.h"

namespace {

// Six whole lines, blank or not: whether or not they read as an input, they
// are one message, and what follows is read in step.
bool isSixLines(const uint8_t* data, size_t size) {
    if (size == 0 || size > static_cast<size_t>(longestPeerMessage) || data[size - 1] != '\n') return false;
    int lines = 0;
    for (size_t k = 0; k < size; k++) lines += data[k] == '\n';
    return lines == inputMessageLines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startAllegroForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);
    int32_t quit = 0;
    InputTuple input;
    readInput(text, length, quit, input);

    const int first = messageLength(MessageKind::input, text, length);
    if (first < noMessageStart || first > length) std::abort();
    if (!isSixLines(data, size)) return 0;
    const std::string next = "0\n-3\n7\n2\n-1\n1\n";
    const std::string last = "0\n5\n-6\n0\n4\n0\n";
    const std::string stream = std::string(text, size) + next + last;
    if (messageLength(MessageKind::input, stream.data(), static_cast<int>(stream.size())) != length) std::abort();
    const char* rest = stream.data() + size;
    const int restSize = static_cast<int>(next.size() + last.size());
    if (messageLength(MessageKind::input, rest, restSize) != static_cast<int>(next.size())) std::abort();
    quit = 9;
    InputTuple got;
    readInput(rest + next.size(), static_cast<int>(last.size()), quit, got);
    if (quit != 0 || got.dx != 5 || got.dy != -6 || got.turn != 0 || got.tilt != 4 || got.fire) std::abort();
    return 0;
}
