/*
 * Checks that a bare file name is accepted while separators, control characters, dot folders and
 * null or empty names are refused.
 */
#include <gtest/gtest.h>

#include "sim/FileNames.h"

TEST(FileNames, OnlyNamesThatStayInTheirFolderArePlain) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"arena.bmp", true}, {"a..b.bmp", true},    {".x.bmp", true},      {nullptr, false},
        {"", false},         {".", false},          {"..", false},         {"../arena.bmp", false},
        {"maps/a.bmp", false}, {"a\\b.bmp", false}, {"a\nb.bmp", false},   {"a\x7f.bmp", false},
    };
    // A null name must not be streamed, hence the substitute text.
    for (const Case& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << (c.name ? c.name : "(null)");
    EXPECT_EQ(folderPath("maps", "arena.bmp"), "maps/arena.bmp");
}
