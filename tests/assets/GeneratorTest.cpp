// The generator writes the same bytes on every run: remote players load the
// host's map by name from their own disks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

#include "AssetFiles.h"

namespace {

// Every file below dir, as paths relative to it, the stamp left out.
void listFiles(const std::string& dir, const std::string& prefix, std::vector<std::string>& out) {
    // The top call passes an empty prefix, so entries start with a slash, as in "/maps/arena.bmp",
    // and can be appended straight to a folder. A folder that cannot be opened adds nothing.
    DIR* d = opendir((dir + prefix).c_str());
    if (d == nullptr) return;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        // Following "." or ".." would make the recursion walk the same folders again.
        if (name == "." || name == ".." || name == ".generated") continue;
        std::string rel = prefix + "/" + name;
        if (e->d_type == DT_DIR) listFiles(dir, rel, out);
        else out.push_back(rel);
    }
    closedir(d);
    // readdir promises no order; sorting makes the lists comparable.
    std::sort(out.begin(), out.end());
}

TEST(Generator, OutputIsIdenticalAcrossRuns) {
    std::vector<std::string> runs = {scratchDir() + "/run1", scratchDir() + "/run2"};
    for (const std::string& dir : runs) {
        std::string command = std::string("'") + ASSETGEN_PATH + "' '" + dir + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::vector<std::string> built, first, second;
    listFiles(dataDir(), "", built);
    listFiles(runs[0], "", first);
    listFiles(runs[1], "", second);
    EXPECT_GT(built.size(), 40u);
    EXPECT_EQ(first, built);
    EXPECT_EQ(second, built);
    for (const std::string& f : built) {
        std::string original = readFile(dataDir() + f);
        // A missing file also reads as empty, so without this check two unreadable files would
        // count as equal.
        EXPECT_FALSE(original.empty()) << f;
        EXPECT_EQ(readFile(runs[0] + f), original) << f;
        EXPECT_EQ(readFile(runs[1] + f), original) << f;
    }
    for (const std::string& dir : runs) std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(Generator, RefusesAWrongCommandLineOrAnUnwritableFolder) {
    // The expected error text is discarded; only the nonzero status counts.
    EXPECT_NE(std::system((std::string("'") + ASSETGEN_PATH + "' 2>/dev/null").c_str()), 0);
    // Ordinary folders cannot be created below /proc, even by root, so this fails whoever runs the
    // test.
    EXPECT_NE(std::system((std::string("'") + ASSETGEN_PATH + "' /proc/no/such/folder 2>/dev/null").c_str()), 0);
}

}  // namespace
