#include "front/ListFile.h"

#include <cctype>
#include <fstream>

#include "view/Pictures.h"

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Names become paths and travel over the network as one line each:
// refuse separators, "." and "..", and control characters.
bool isSafeEntry(const char* name) {
    if (!isPlainFileName(name)) return false;
    for (const char* p = name; *p != '\0'; p++) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 32 || c == 127) return false;
    }
    return true;
}

// The next word, at most `listEntryLength` characters; false when there is
// none. `tooLong` tells a longer word, of which nothing is kept.
bool readWord(std::istream& in, ListEntry& entry, bool& tooLong) {
    tooLong = false;
    int c = in.get();
    while (c != EOF && isBlank(c)) c = in.get();
    if (c == EOF) return false;
    int length = 0;
    while (c != EOF && !isBlank(c)) {
        if (length == listEntryLength) {
            tooLong = true;
            return true;
        }
        entry.name[length++] = static_cast<char>(c);
        c = in.get();
    }
    entry.name[length] = '\0';
    return true;
}

ListFile failed(ListFile list, ListStatus status, int badEntry = -1) {
    list.status = status;
    list.badEntry = badEntry;
    list.entries.clear();
    return list;
}

}  // namespace

ListFile readListFileAt(const std::string& path) {
    ListFile list;
    list.path = path;
    std::ifstream in(path);
    if (!in) return failed(list, ListStatus::missing);

    long long count = 0;
    if (!(in >> count) || count < 1) return failed(list, ListStatus::badCount);
    if (count > maxListEntries) return failed(list, ListStatus::tooManyEntries);

    list.entries.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; k++) {
        bool tooLong = false;
        if (!readWord(in, list.entries[static_cast<size_t>(k)], tooLong)) {
            return failed(list, ListStatus::tooFewEntries, k);
        }
        if (tooLong) return failed(list, ListStatus::entryTooLong, k);
        if (!isSafeEntry(list.entry(k))) return failed(list, ListStatus::unsafeEntry, k);
    }
    list.status = ListStatus::ok;
    return list;
}

ListFile readListFile(const char* folder) {
    return readListFileAt(folderPath(folder, (std::string(folder) + ".txt").c_str()));
}

std::string listFailureText(const ListFile& list) {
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
