// The three roads from the main menu. Each comes back to the menu however it
// ends, having released what it set up.
#pragma once

void runRoad(int choice);

void hostOnlyRoad();
void joinRoad();
void hostAndPlayRoad();
