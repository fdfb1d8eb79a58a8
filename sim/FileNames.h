// File names that come from lists, consoles and peers, joined to a folder.
#pragma once

#include <string>

// The longest name the list files of the setup screens (maps/maps.txt and
// the others) hold.
constexpr int listEntryLength = 20;

// A folder, the platform's separator and a file name.
std::string folderPath(const char* folder, const char* fileName);

// True for a name that stays inside its folder: not empty, not "." or "..",
// no separator and no control character.
bool isPlainFileName(const char* name);
