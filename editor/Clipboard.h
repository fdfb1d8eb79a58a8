// Copy (C), paste (V) and clear (X) of map cells through the clipboard.
#pragma once

// Puts the map cell's pixel into the clipboard at the same place.
void copyCell(int x, int y);

// Pastes the copied cells with the top left of their bounding box at (x, y).
void pasteAt(int x, int y);

// Empties the clipboard.
void emptyClipboard();
