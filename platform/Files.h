// Files by their exact names, and a file put in another's place in one step,
// over POSIX.
#pragma once

#include <string>

namespace files {

// Whether anything is at this path; the name is taken as it is, never as a
// pattern.
bool exists(const std::string& path);

// True when no file of these names is there, none merely unreadable: a
// program started outside its data folder, not given a damaged one.
bool noneExist(const char* const* names, int count);

// Makes a new, empty file of its own in the folder of `path`, hidden, with a
// name that ends in `ending`, and returns its path; empty when none could be
// made. It takes the permissions of the file at `path` when there is one.
std::string createBeside(const std::string& path, const std::string& ending);

// Puts the file `from` in the place of `to` once its bytes are on the disk:
// a reader of `to` sees the old file or the whole new one, never a part.
// False leaves both as they were.
bool replace(const std::string& from, const std::string& to);

}  // namespace files
