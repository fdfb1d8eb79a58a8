#include "front/Roads.h"

// Join a host as a player: not built yet, straight back to the menu.
void joinRoad() {}
