// The texts of the game messages and how the names fill them.
#pragma once

#include <cstddef>

// Writes the line of message `code` (1..18) into `out`, the names put in
// where the text wants them. Names are copied as they are, never read as a
// format. False, and an empty line, for any other code.
bool composeGameMessage(int code, const char* actorName, const char* otherName, char* out, size_t size);
