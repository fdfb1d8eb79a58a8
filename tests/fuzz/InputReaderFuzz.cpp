// The host's reader of a player's input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "front/Protocol.h"
#include "tests/common/AllegroTestEnv.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startAllegroForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t quit = 0;
    InputTuple input;
    // No terminator is added to the bytes, so the reader has only the size to tell it where the
    // message ends, zero included.
    readInput(reinterpret_cast<const char*>(data), static_cast<int>(size), quit, input);
    return 0;
}
