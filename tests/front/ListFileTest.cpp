/*
 * Feeds small texts to the list reader and checks the status, the entries and the position of the
 * refused entry. One table drives the first test: each text is written to a scratch file,
 * readListFileAt parses it, and the resulting ListFile is compared with its row. A refused list
 * must come back with no entries at all, and its failure text must contain the path. The second
 * test goes through readListFile, which takes a folder name, so "maps" reads maps/maps.txt, and
 * then tries validIndex at both ends of a two-entry list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "front/ListFile.h"
#include "tests/common/AllegroTestEnv.h"
#include "tests/front/ScreenStage.h"

namespace {
// Binary mode keeps the CRLF and NUL cases byte for byte. The stream is a temporary that closes at
// the end of its statement, so the file is complete before the path is returned.
std::string writeList(const std::string& name, const std::string& text) {
    const std::string path = scratchDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
}  // namespace

TEST(ListFile, ReadsGoodFilesAndRefusesBadOnesWithTheirReason) {
    const std::string twenty(20, 'n');
    struct Case {
        const char* what;
        std::string text;
        ListStatus status;
        std::vector<std::string> entries;
        // Zero-based position of the entry that caused the refusal, or -1 when the count itself is
        // at fault. In "2 a.bmp ../../etc/passwd" the second entry is refused, which gives 1.
        int badEntry;
    } cases[] = {
        {"plain", "3\na.bmp b.bmp\nc.bmp\n", ListStatus::ok, {"a.bmp", "b.bmp", "c.bmp"}, -1},
        {"crlf, tabs, leading blanks, words past the count", "  2\r\n a.bmp\r\n\tb.bmp extra.bmp\r\n",
         ListStatus::ok, {"a.bmp", "b.bmp"}, -1},
        {"no line end after the last entry", "1 last.png", ListStatus::ok, {"last.png"}, -1},
        {"twenty characters", "1\n" + twenty + "\n", ListStatus::ok, {twenty}, -1},
        {"twenty-one characters", "2\nok.bmp\n" + twenty + "x\n", ListStatus::entryTooLong, {}, 1},
        {"a word of a megabyte", "1\n" + std::string(1 << 20, 'w'), ListStatus::entryTooLong, {}, 0},
        {"empty file", "", ListStatus::badCount, {}, -1},
        {"count zero", "0\n", ListStatus::badCount, {}, -1},
        {"negative count", "-2 a.bmp b.bmp", ListStatus::badCount, {}, -1},
        {"no count", "a.bmp b.bmp", ListStatus::badCount, {}, -1},
        {"count beyond any int", "99999999999999999999 a.bmp", ListStatus::badCount, {}, -1},
        {"count far above the entries", "2147483647 a.bmp", ListStatus::tooManyEntries, {}, -1},
        {"count above the entries", "3\na.bmp b.bmp\n", ListStatus::tooFewEntries, {}, 2},
        {"parent folder", "1 ..", ListStatus::unsafeEntry, {}, 0},
        {"this folder", "1 .", ListStatus::unsafeEntry, {}, 0},
        {"a path up", "2 a.bmp ../../etc/passwd", ListStatus::unsafeEntry, {}, 1},
        {"a folder", "1 sub/a.bmp", ListStatus::unsafeEntry, {}, 0},
        {"a backslash", "1 sub\\a.bmp", ListStatus::unsafeEntry, {}, 0},
        {"a control character", std::string("1 a\x01.bmp"), ListStatus::unsafeEntry, {}, 0},
        {"a NUL byte", std::string("1 a\0b.bmp", 9), ListStatus::unsafeEntry, {}, 0},
        // The setup screens show entries with the library's UTF-8 text routines.
        {"bytes beyond ASCII", "3 caf\xC3\xA9.bmp \xFD\x9F\x9F\x9F\x9F\x9F \xFE\xFF\x80.bmp", ListStatus::ok,
         {"caf??.bmp", "??????", "???.bmp"}, -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        const ListFile list = readListFileAt(writeList("list" + std::to_string(n++) + ".txt", c.text));
        EXPECT_EQ(list.status, c.status) << c.what << ": " << listFailureText(list);
        // This has to stop the test on a mismatch, because the loop below indexes c.entries by
        // list.count(). For refused lists it also shows that good entries read before the bad one
        // are not handed out.
        ASSERT_EQ(list.count(), static_cast<int>(c.entries.size())) << c.what;
        for (int k = 0; k < list.count(); k++) EXPECT_EQ(list.entry(k), c.entries[static_cast<size_t>(k)]) << c.what;
        if (c.status != ListStatus::ok) {
            EXPECT_EQ(list.badEntry, c.badEntry) << c.what;
            EXPECT_NE(listFailureText(list).find(list.path), std::string::npos) << c.what;
        }
    }
    const ListFile missing = readListFileAt(scratchDir() + "/no-such-list.txt");
    EXPECT_EQ(missing.status, ListStatus::missing);
    EXPECT_EQ(missing.count(), 0);
    EXPECT_EQ(listFailureText(missing), "Cannot open " + scratchDir() + "/no-such-list.txt");
}

TEST(ListFile, ReadsTheListOfAFolderAndKeepsIndicesInside) {
    stage::Folder folder(stage::Lists{{"maps", "2\nfirst.bmp second.bmp\n"}, {"bricks", "<none>"}});
    const ListFile maps = readListFile("maps");
    ASSERT_EQ(maps.status, ListStatus::ok);
    EXPECT_EQ(maps.path, "maps/maps.txt");
    EXPECT_STREQ(maps.entry(1), "second.bmp");
    EXPECT_EQ(readListFile("bricks").status, ListStatus::missing);
    // An index kept from a longer list starts again at the first entry.
    EXPECT_EQ(maps.validIndex(1), 1);
    EXPECT_EQ(maps.validIndex(2), 0);
    // Negative indices fall back to the first entry too, not to the nearest valid one.
    EXPECT_EQ(maps.validIndex(-1), 0);
}
