// The console dialogue: the map's file name and a new map's size.
#pragma once

#include <iosfwd>
#include <string>

constexpr int maxMapNameLength = 42;

// A plain file name, not hidden (the editor writes a save under a hidden
// name before it takes the map's place), with no ".." and no ? or *, which
// pattern-matching tools would take for patterns.
bool isEditorFileName(const std::string& name);

// A name whose ending the graphics library saves: .bmp, .pcx or .tga in any case.
bool isSavedFormat(const std::string& name);

// Asks "Filename:  " until a plain name of at most 42 characters in a format
// the editor saves is typed, and notes a name too long for the game's maps
// list; false when the input ends first.
bool askMapName(std::istream& in, std::ostream& out, std::string& name);

// Writes prompt and reads a whole number, asking again after any other answer;
// false when the input ends first. Values beyond +-1e9 are held there.
bool askNumber(std::istream& in, std::ostream& out, const char* prompt, long long& value);
