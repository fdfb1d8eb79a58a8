// Counts the pictures, samples and tunes that the view holds, through link-time
// wrappers of Allegro's allocators (see CMakeLists.txt), and can make one
// picture creation fail.
#pragma once

namespace ledger {

// Pictures, sub-pictures, samples and tunes made and not yet freed.
int live();
// Pictures destroyed while a sub-picture cut from them was still alive.
int parentsFreedFirst();
// The next `skip` creations of a width x height picture succeed, the one after fails.
void failPicture(int width, int height, int skip);
void clearFailure();

}  // namespace ledger
