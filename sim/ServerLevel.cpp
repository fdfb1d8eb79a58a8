#include "sim/ServerLevel.h"

// The 32 bots are constructed in index order and destroyed from 31 down to 0
// by the language's own rules for member arrays; nothing else is set here.
ServerLevel::ServerLevel() : heightMap(nullptr), tileLookup(nullptr) {}

ServerLevel::~ServerLevel() {}
