// Loading the game's data files by plain name from the working directory.
#pragma once

#include <allegro.h>

// A picture of the data folder; on failure says which file and why
// (on stderr and as a status line on the frame) and returns null.
BITMAP* loadPicture(const char* fileName);
