/*
 * Asks on a text stream for the map's file name and for whole numbers, repeating a question until
 * the answer passes its checks or the input ends. Both questions take their answer from readWord,
 * which splits the input at white space, so two words typed on one line answer two questions in
 * turn. Overlong words are consumed whole but stored only up to one character past the limit,
 * which is how the callers recognise them.
 */
#include "editor/Console.h"

#include <cctype>
#include <istream>
#include <ostream>

#include "sim/FileNames.h"
#include "sim/PictureCheck.h"

namespace {
// Reads one word, keeping at most limit + 1 characters of it so that an
// overlong word is seen as such without holding all of it.
bool readWord(std::istream& in, std::string& word, std::size_t limit) {
    word.clear();
    int c = in.get();
    while (c != EOF && std::isspace(c)) c = in.get();
    if (c == EOF) return false;
    while (c != EOF && !std::isspace(c)) {
        // With a limit of 42 the word stops growing at 43 characters; the rest is still read, so
        // it cannot turn up as the next answer.
        if (word.size() <= limit) word.push_back(static_cast<char>(c));
        c = in.get();
    }
    return true;
}

constexpr std::size_t maxNumberLength = 32;
constexpr long long numberBound = 1000000000LL;

bool parseNumber(const std::string& word, long long& value) {
    std::size_t at = 0;
    bool negative = false;
    if (at < word.size() && (word[at] == '+' || word[at] == '-')) negative = word[at++] == '-';
    // Refuses an empty word and a sign with no digits after it.
    if (at == word.size()) return false;
    long long v = 0;
    for (; at < word.size(); at++) {
        if (!std::isdigit(static_cast<unsigned char>(word[at]))) return false;
        // Digits stop counting once v reaches the bound, so v stays below ten times 1e9 and cannot
        // overflow. For 12345678901 the tenth digit gives 1234567890, the last is skipped, and the
        // result is held at 1000000000.
        if (v < numberBound) v = v * 10 + (word[at] - '0');
    }
    if (v > numberBound) v = numberBound;
    value = negative ? -v : v;
    return true;
}
}  // namespace

bool isEditorFileName(const std::string& name) {
    return isPlainFileName(name.c_str()) && name[0] != '.' && name.find("..") == std::string::npos &&
           name.find_first_of("?*") == std::string::npos;
}

bool isSavedFormat(const std::string& name) {
    PictureFormat format = PictureFormat::bmp;
    return pictureFormatOf(name.c_str(), format);
}

bool askMapName(std::istream& in, std::ostream& out, std::string& name) {
    for (;;) {
        out << "Filename:  " << std::flush;
        if (!readWord(in, name, maxMapNameLength)) return false;
        if (name.size() > static_cast<std::size_t>(maxMapNameLength)) {
            out << "The file name may have at most " << maxMapNameLength << " characters.\n";
        } else if (!isEditorFileName(name)) {
            out << "The file name must be a plain name in the maps folder: no folders, no leading dot, no ? or *.\n";
        } else if (!isSavedFormat(name)) {
            out << "QUAV saves maps as .bmp, .pcx or .tga pictures: the file name must end in one of these, in any "
                   "case.\n";
        } else {
            if (name.size() > static_cast<std::size_t>(listEntryLength))
                out << "Note: the game's maps list holds names of at most " << listEntryLength
                    << " characters; rename the file before you list it in maps/maps.txt.\n";
            return true;
        }
    }
}

bool askNumber(std::istream& in, std::ostream& out, const char* prompt, long long& value) {
    std::string word;
    for (;;) {
        out << prompt << std::flush;
        // Clears an end-of-input state left by an earlier read, so that get tries the stream
        // again.
        in.clear();
        if (!readWord(in, word, maxNumberLength)) return false;
        if (word.size() <= maxNumberLength && parseNumber(word, value)) return true;
        out << "Please answer with a whole number.\n";
    }
}
