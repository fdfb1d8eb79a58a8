/*
 * Tests the editor's typed questions without a terminal: one string stream plays the keyboard,
 * another collects what is shown. A question is judged by its returned bool, by the value it
 * stores, and by how often its prompt occurs in the output, since each refused word costs one more
 * prompt. Answers are words parted by white space, not whole lines, and input that runs out ends a
 * question with false.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editor/Console.h"

namespace {
// Resumes one character after each hit, so overlapping matches would count too; the prompts
// searched for here cannot overlap themselves.
int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}
}  // namespace

TEST(FileName, PlainNamesOnly) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"arena.bmp", true},
        {"My-Map_2.tga", true},
        {"a.b.c", true},
        {"x", true},
        {"../arena.bmp", false},
        {"..", false},
        {".", false},
        {"sub/arena.bmp", false},
        {"/etc/passwd", false},
        {"a\\b.bmp", false},
        {"a..bmp", false},
        {".hidden.bmp", false},
        {"tab\x01.bmp", false},
        {"tin?.bmp", false},
        {"tow*.bmp", false},
        {"*", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isEditorFileName(c.name), c.plain) << '"' << c.name << '"';
}

TEST(FileName, AsksAgainUntilTheNameFitsAndIsPlain) {
    // 38 + 4 = 42 characters, exactly the limit. The 43 and 5000 character words are too long and
    // ../up.bmp fits but is not plain, so the fourth prompt is the one answered.
    const std::string longest = std::string(38, 'm') + ".bmp";
    std::istringstream in(std::string(43, 'x') + "\n" + std::string(5000, 'y') + " ../up.bmp\n  " + longest +
                          " rest");
    std::ostringstream out;
    std::string name;
    ASSERT_TRUE(askMapName(in, out, name));
    EXPECT_EQ(name, longest);
    const std::string shown = out.str();
    EXPECT_EQ(shown.rfind("Filename:  ", 0), 0u);
    EXPECT_EQ(countOf(shown, "Filename:  "), 4) << shown;
    EXPECT_NE(shown.find("at most 42 characters"), std::string::npos) << shown;
    EXPECT_NE(shown.find("plain name"), std::string::npos) << shown;
    // The rest of the line is left for the next question.
    std::string next;
    in >> next;
    EXPECT_EQ(next, "rest");
}

// Only names the editor can save are taken; those too long for the game's
// maps list are taken with a note.
TEST(FileName, TakesOnlyNamesOfTheFormatsItSavesAndNotesLongOnes) {
    // 16 + 4 = 20 characters, the longest name taken without a note; the "n" put before it below
    // makes 21 and brings the note.
    const std::string twenty = std::string(16, 'n') + ".bmp";
    const std::string longest = std::string(38, 'n') + ".TGA";
    const struct {
        std::string name;
        bool taken;
        bool noted;
    } cases[] = {
        {"mymap2", false, false},       {"pic.png", false, false},  {"shot.jpg", false, false},
        {"maps.txt", false, false},     {"bmp", false, false},      {"a.bmp.png", false, false},
        {"a.bmpx", false, false},       {"tin?.bmp", false, false}, {"tow*.bmp", false, false},
        {"arena.bmp", true, false},     {"CAPS.BMP", true, false},  {"mixed.Pcx", true, false},
        {"t.tga", true, false},         {"a.png.bmp", true, false}, {twenty, true, false},
        {"n" + twenty, true, true},     {longest, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused name is asked again; the end of the input then gives up.
        std::istringstream in(c.name + "\n");
        std::ostringstream out;
        std::string name;
        EXPECT_EQ(askMapName(in, out, name), c.taken) << out.str();
        const std::string shown = out.str();
        // A taken name needs one prompt. A refused one is prompted for again, and that second
        // question meets the end of the input.
        EXPECT_EQ(countOf(shown, "Filename:  "), c.taken ? 1 : 2) << shown;
        if (c.taken) {
            EXPECT_EQ(name, c.name);
        }
        // The hint about formats belongs only to names that are plain but end wrongly: pic.png
        // gets it, while tin?.bmp is refused as not plain and must not show it.
        const bool formatRefused = !c.taken && isEditorFileName(c.name);
        EXPECT_EQ(shown.find(".bmp, .pcx or .tga") != std::string::npos, formatRefused) << shown;
        EXPECT_EQ(shown.find("maps list holds names of at most 20 characters") != std::string::npos, c.noted)
            << shown;
    }
}

TEST(FileName, EndOfInputGivesUp) {
    for (const char* text : {"", "   \n", "../a.bmp\n"}) {
        std::istringstream in(text);
        std::ostringstream out;
        std::string name;
        EXPECT_FALSE(askMapName(in, out, name)) << '"' << text << '"';
    }
}

TEST(SizeAnswer, NonNumbersAreAskedAgain) {
    const struct {
        const char* input;
        long long value;
        int prompts;
    } cases[] = {
        {"20\n", 20, 1},
        {"  -7\n", -7, 1},
        {"+12\n", 12, 1},
        {"abc 20\n", 20, 2},
        {"20abc\n5\n", 5, 2},
        {"- + 3.5 0x10 30\n", 30, 5},
        {"99999999999999999999999\n", 1000000000LL, 1},
        {"-99999999999999999999999\n", -1000000000LL, 1},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        long long value = -1;
        ASSERT_TRUE(askNumber(in, out, "Width of new map:  ", value)) << c.input;
        EXPECT_EQ(value, c.value) << c.input;
        EXPECT_EQ(countOf(out.str(), "Width of new map:  "), c.prompts) << c.input << "\n" << out.str();
    }
}

TEST(SizeAnswer, EndOfInputGivesUp) {
    // Both words are refused, and the third read finds nothing left.
    std::istringstream in("ten eleven");
    std::ostringstream out;
    long long value = 0;
    EXPECT_FALSE(askNumber(in, out, "Height of new map:  ", value));
}
