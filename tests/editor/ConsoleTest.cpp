/*
 * Feeds scripted text through string streams to the editor's file-name check and its two console
 * questions. The questions are judged by their result and by how often the prompt appears in the
 * output. Input is taken word by word and each refused word brings one more prompt, so the count
 * shows how many were turned down. Input that ends before a good answer must give false.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editor/Console.h"

namespace {
int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}
}  // namespace

// Single dots inside a name pass, but a leading dot or two in a row do not: "a.b.c" is plain,
// "a..bmp" is not.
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
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isEditorFileName(c.name), c.plain) << '"' << c.name << '"';
}

TEST(FileName, AsksAgainUntilTheNameFitsAndIsPlain) {
    std::string longest(42, 'm');
    // Three words are refused before the good one, hence four prompts: one a single character over
    // the limit, one far over it, and one with a path.
    std::istringstream in(std::string(43, 'x') + "\n" + std::string(5000, 'y') + " ../up.bmp\n  " + longest +
                          " rest");
    std::ostringstream out;
    std::string name;
    ASSERT_TRUE(askMapName(in, out, name));
    EXPECT_EQ(name, longest);
    const std::string shown = out.str();
    // Searching backwards from position 0 can match only at the start, so the prompt must come
    // first.
    EXPECT_EQ(shown.rfind("Filename:  ", 0), 0u);
    EXPECT_EQ(countOf(shown, "Filename:  "), 4) << shown;
    EXPECT_NE(shown.find("at most 42 characters"), std::string::npos) << shown;
    EXPECT_NE(shown.find("plain name"), std::string::npos) << shown;
    // The rest of the line is left for the next question.
    std::string next;
    in >> next;
    EXPECT_EQ(next, "rest");
}

TEST(FileName, EndOfInputGivesUp) {
    for (const char* text : {"", "   \n", "../a.bmp\n"}) {
        std::istringstream in(text);
        std::ostringstream out;
        std::string name;
        EXPECT_FALSE(askMapName(in, out, name)) << '"' << text << '"';
    }
}

// Words must be whole numbers throughout: "20abc" is refused, not read as 20. Numbers too big for
// the type are held at plus or minus 1000000000 without asking again.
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
        // No case expects -1, so a value left unset would show.
        long long value = -1;
        ASSERT_TRUE(askNumber(in, out, "Width of new map:  ", value)) << c.input;
        EXPECT_EQ(value, c.value) << c.input;
        EXPECT_EQ(countOf(out.str(), "Width of new map:  "), c.prompts) << c.input << "\n" << out.str();
    }
}

TEST(SizeAnswer, EndOfInputGivesUp) {
    std::istringstream in("ten eleven");
    std::ostringstream out;
    long long value = 0;
    EXPECT_FALSE(askNumber(in, out, "Height of new map:  ", value));
}
