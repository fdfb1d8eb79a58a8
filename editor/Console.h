// The console dialogue: the map's file name and a new map's size.
#pragma once

#include <iosfwd>
#include <string>

constexpr int maxMapNameLength = 42;

// A name that stays inside the maps folder and that the folder test sees:
// no folder separator, no "..", no leading dot, no control character.
bool isPlainFileName(const std::string& name);

// Asks "Filename:  " until a plain name of at most 42 characters is typed;
// false when the input ends first.
bool askMapName(std::istream& in, std::ostream& out, std::string& name);

// Writes prompt and reads a whole number, asking again after any other answer;
// false when the input ends first. Values beyond +-1e9 are held there.
bool askNumber(std::istream& in, std::ostream& out, const char* prompt, long long& value);
