/*
 * Reads Google Test's flags, then starts Allegro, then runs the tests.
 */
#include <gtest/gtest.h>

#include "tests/common/AllegroTestEnv.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    startAllegroForTests();
    return RUN_ALL_TESTS();
}
