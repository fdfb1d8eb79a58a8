/*
 * Joins folder and file name as they stand, and separately tests whether a name is plain.
 */
#include "sim/FileNames.h"

#include <cstring>

std::string folderPath(const char* folder, const char* fileName) {
    std::string path(folder);
    path += '/';
    path += fileName;
    return path;
}

bool isPlainFileName(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* p = name; *p != '\0'; p++) {
        // Read as unsigned, since a negative char from 0x80 up would pass for a control character.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}
