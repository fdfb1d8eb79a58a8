/*
 * Tests whether files are there and swaps a finished file into another's place, over POSIX calls.
 * A swap takes two calls with the caller's writing in between: createBeside makes an empty file in
 * the target's own folder, and replace flushes it and renames it over the target. Sharing the
 * folder keeps both names on one file system, which rename needs.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace files {

namespace {
// "a/b" gives "a", a bare "b" gives "." and "/b" gives "/", so the result is never empty.
std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string nameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool flushToDisk(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    // Closing comes first in the test, so a failed fsync still releases the descriptor.
    return ::close(fd) == 0 && flushed;
}
}  // namespace

bool exists(const std::string& path) {
    struct stat s;
    return ::stat(path.c_str(), &s) == 0;
}

bool noneExist(const char* const* names, int count) {
    struct stat s;
    for (int k = 0; k < count; k++)
        if (::stat(names[k], &s) == 0 || errno != ENOENT) return false;
    return true;
}

std::string createBeside(const std::string& path, const std::string& ending) {
    struct stat old;
    const bool hasOld = ::stat(path.c_str(), &old) == 0;
    // For "data/a.txt" in process 42 the first name tried is "data/.a.txt.42-0" plus the ending.
    const std::string stem = folderOf(path) + "/." + nameOf(path) + "." + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; attempt++) {
        const std::string name = stem + std::to_string(attempt) + ending;
        // 0666 less the umask, as any new file, unless the old file says otherwise.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return "";
        }
        // fchmod is not cut by the umask, so the old mode carries over exactly.
        const bool permitted = !hasOld || ::fchmod(fd, old.st_mode & 07777) == 0;
        if (::close(fd) == 0 && permitted) return name;
        std::remove(name.c_str());
        return "";
    }
    return "";
}

bool replace(const std::string& from, const std::string& to) {
    // Renaming before the flush could leave the name on an empty or partial file after a crash.
    if (!flushToDisk(from, O_RDONLY)) return false;
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    // The rename is done; a folder that cannot be flushed only leaves it to the system.
    flushToDisk(folderOf(to), O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace files
