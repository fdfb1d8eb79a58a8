// Loading the game's data files by plain name from the working directory.
#pragma once

#include <allegro.h>

// load_bitmap without a palette; on failure says which file is missing
// (on stderr and as a status line on the frame) and returns null.
BITMAP* loadPicture(const char* fileName);
