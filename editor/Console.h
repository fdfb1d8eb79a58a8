// The console dialogue: the map's file name and a new map's size.
#pragma once

#include <iosfwd>
#include <string>

constexpr int maxMapNameLength = 42;

// A plain file name that the folder test also sees (it misses hidden files,
// so a new map could overwrite one), and with no ".." in it.
bool isEditorFileName(const std::string& name);

// Asks "Filename:  " until a plain name of at most 42 characters is typed;
// false when the input ends first.
bool askMapName(std::istream& in, std::ostream& out, std::string& name);

// Writes prompt and reads a whole number, asking again after any other answer;
// false when the input ends first. Values beyond +-1e9 are held there.
bool askNumber(std::istream& in, std::ostream& out, const char* prompt, long long& value);
