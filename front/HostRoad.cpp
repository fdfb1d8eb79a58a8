#include "front/Roads.h"

// Host a game without playing in it: not built yet, straight back to the menu.
void hostOnlyRoad() {}
