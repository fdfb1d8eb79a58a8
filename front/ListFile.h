// The hand-kept list files of the setup screens: a decimal count, then that
// many picture file names of the list's folder, separated by white space.
#pragma once

#include <string>
#include <vector>

#include "sim/FileNames.h"

// More entries than any screen can step through in reason; a larger count
// is refused before anything is made for it.
constexpr int maxListEntries = 4096;

enum class ListStatus {
    ok,
    missing,         // the file cannot be opened
    badCount,        // no count, or a count below 1
    tooManyEntries,  // a count above maxListEntries
    tooFewEntries,   // fewer entries than the count says
    entryTooLong,    // an entry longer than listEntryLength characters
    unsafeEntry,     // an entry that is not a plain file name
};

struct ListEntry {
    char name[listEntryLength + 1];
};

struct ListFile {
    std::string path;  // the list file, as read
    ListStatus status = ListStatus::missing;
    int badEntry = -1;  // the entry at fault, from 0, for the entry failures
    std::vector<ListEntry> entries;

    int count() const { return static_cast<int>(entries.size()); }
    const char* entry(int index) const { return entries[static_cast<size_t>(index)].name; }
    // A kept index that lies outside the list, as after the list got
    // shorter, starts again at the first entry.
    int validIndex(int index) const { return index >= 0 && index < count() ? index : 0; }
};

// Names become paths and travel over the network as one line each: a safe
// name is a plain file name of at most listEntryLength characters, with no
// separator, not "." or "..", and no control character.
bool isSafeFileName(const char* name);

// Reads the list of `folder` ("maps", "bricks", "backgrounds"): the file
// folder/folder.txt. On any failure the list is left empty.
ListFile readListFile(const char* folder);
// The same for a list file at any path.
ListFile readListFileAt(const std::string& path);

// One line that says what is wrong with a list that did not read.
std::string listFailureText(const ListFile& list);
