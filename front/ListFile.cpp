/*
 * Reads a counted list of file names into fixed-size entries and turns any failure into a status
 * with a line of text. readListFile builds the path and hands over to readListFileAt, which checks
 * the count before it makes room and then takes one word per entry through readWord. Failures go
 * out through failed, which empties the entries, so a returned list that has entries was read
 * whole. Words beyond the count are not looked at.
 */
#include "front/ListFile.h"

#include <cstring>
#include <fstream>

#include "front/PrintableText.h"
#include "sim/FileNames.h"

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Control characters make an entry unsafe; bytes above 126 are shown as
// printable marks instead.
bool isSafeChar(int c) { return c >= 32 && c != 127; }

enum class Word { none, ok, tooLong, unsafe };

// The next word, at most `listEntryLength` characters.
Word readWord(std::istream& in, ListEntry& entry) {
    int c = in.get();
    while (c != EOF && isBlank(c)) c = in.get();
    if (c == EOF) return Word::none;
    int length = 0;
    bool safe = true;
    while (c != EOF && !isBlank(c)) {
        // Tested before the character is stored, so the last place of the array stays free for the
        // terminator: a word of exactly listEntryLength characters passes, one more is refused.
        if (length == listEntryLength) return Word::tooLong;
        safe = safe && isSafeChar(static_cast<unsigned char>(c));
        entry.name[length++] = c > 127 ? printableChar(static_cast<char>(c)) : static_cast<char>(c);
        c = in.get();
    }
    entry.name[length] = '\0';
    // A NUL byte would cut the name short unseen.
    return safe && isSafeFileName(entry.name) ? Word::ok : Word::unsafe;
}

// Takes the list by value, so the path survives for listFailureText while the entries read so far
// are dropped.
ListFile failed(ListFile list, ListStatus status, int badEntry = -1) {
    list.status = status;
    list.badEntry = badEntry;
    list.entries.clear();
    return list;
}

}  // namespace

bool isSafeFileName(const char* name) {
    return isPlainFileName(name) && std::strlen(name) <= static_cast<size_t>(listEntryLength);
}

ListFile readListFileAt(const std::string& path) {
    ListFile list;
    list.path = path;
    std::ifstream in(path);
    if (!in) return failed(list, ListStatus::missing);

    long long count = 0;
    // A number too large for long long fails the extraction, so it ends here as badCount, like
    // "abc" or 0, while 5000 goes on to the test against maxListEntries.
    if (!(in >> count) || count < 1) return failed(list, ListStatus::badCount);
    if (count > maxListEntries) return failed(list, ListStatus::tooManyEntries);

    list.entries.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; k++) {
        switch (readWord(in, list.entries[static_cast<size_t>(k)])) {
            case Word::none:
                // The index of the first missing entry is also the number found: a count of 5 with
                // 3 names stops at k = 3, and listFailureText prints 3.
                return failed(list, ListStatus::tooFewEntries, k);
            case Word::tooLong:
                return failed(list, ListStatus::entryTooLong, k);
            case Word::unsafe:
                return failed(list, ListStatus::unsafeEntry, k);
            case Word::ok:
                break;
        }
    }
    list.status = ListStatus::ok;
    return list;
}

ListFile readListFile(const char* folder) {
    return readListFileAt(folderPath(folder, (std::string(folder) + ".txt").c_str()));
}

std::string listFailureText(const ListFile& list) {
    // badEntry counts from 0, the text from 1.
    const std::string entry = std::to_string(list.badEntry + 1);
    switch (list.status) {
        case ListStatus::ok:
            return list.path + " is fine";
        case ListStatus::missing:
            return "Cannot open " + list.path;
        case ListStatus::badCount:
            return list.path + " does not begin with a count of at least 1";
        case ListStatus::tooManyEntries:
            return list.path + " counts more than " + std::to_string(maxListEntries) + " entries";
        case ListStatus::tooFewEntries:
            return list.path + " holds fewer entries than its count (" + std::to_string(list.badEntry) +
                   " found)";
        case ListStatus::entryTooLong:
            return list.path + ": entry " + entry + " is longer than " + std::to_string(listEntryLength) +
                   " characters";
        case ListStatus::unsafeEntry:
            return list.path + ": entry " + entry + " is not a plain file name";
    }
    return list.path;
}
