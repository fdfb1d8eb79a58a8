#include "front/Roads.h"

// Host a game and play in it: not built yet, straight back to the menu.
void hostAndPlayRoad() {}
