// Loading and freeing the view's pictures.
#pragma once

#include <allegro.h>

#include <string>

// Loads a picture by file name and holds it at 32 bits per pixel; null when
// the file is missing or unreadable or the copy cannot be made.
BITMAP* loadViewPicture(const std::string& path);
// Loads a picture that must be at least minWidth x minHeight; null otherwise.
BITMAP* loadViewPicture(const std::string& path, int minWidth, int minHeight);
// Destroys a picture (or sub-picture) if there is one and forgets it.
void freePicture(BITMAP*& picture);
// A folder, the platform's separator and a file name.
std::string folderPath(const char* folder, const char* fileName);
// True for a name that stays inside its folder: not empty, no separator,
// not "." or "..".
bool isPlainFileName(const char* name);
