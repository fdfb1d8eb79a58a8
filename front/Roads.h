// The three roads from the main menu. Each comes back to the menu however it ends.
#pragma once

void runRoad(int choice);
