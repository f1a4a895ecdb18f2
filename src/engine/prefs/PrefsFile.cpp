/*
 * Reads and replaces whole files through POSIX calls, and does the folder work around them. A save
 * runs in a fixed order: make the folders, fill a temp file beside the target, fsync, close,
 * rename over the target, then sync the folder. Write and rename go through the caller's FileOps,
 * while the other calls go straight to the system. Temp files and set-aside copies are recognised
 * by name alone, so the code that builds those names and the folder scans that parse them must
 * change together. Failures come back as a return value with a text taken from errno.
 */
#include "engine/prefs/PrefsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace hv::prefs {
namespace {

// Temp files are named "<file>.tmp.<pid>.<nonce>": unique per writer so two processes saving at
// once never write into the same file, and the pid lets a later load tell a dead writer's leftover
// from a save still in progress.
constexpr std::string_view kTempTag = ".tmp.";

std::string errnoText(int err) {
    return std::strerror(err);
}

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// Closes `fd`, retrying never: on Linux the descriptor is gone even when close reports EINTR.
int closeFd(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

// Loops because a write may take only part of the data: each pass drops the n bytes accepted and
// offers the rest. Empty data succeeds without any write, which leaves an empty file.
bool writeAll(int fd, std::string_view data, int& err, const FileOps& ops) {
    while (!data.empty()) {
        const ssize_t n = ops.write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // A write that accepts nothing sets no errno and would repeat forever, so it is reported
        // as a full disk.
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

/// Opens a fresh temp file beside `path`; -1 with `err` on failure.
int openTemp(const std::string& path, std::string& tempPath, int& err) {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // The clock only seeds the nonce. Uniqueness comes from O_EXCL below, which refuses a name
    // already in use; the multiply-and-add step then gives another name, for up to 16 tries.
    uint64_t nonce =
        static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
    const std::string prefix = path + std::string(kTempTag) + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 16; ++attempt, nonce = nonce * 6364136223846793005ull + 1) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(nonce));
        // Set before the open because the caller needs this exact name later, for the rename or
        // for the unlink.
        tempPath = prefix + hex;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        // Only a name collision is worth another try; a missing permission or a full disk would
        // fail the same way each time.
        if (errno != EEXIST) break;
    }
    err = errno;
    return -1;
}

/// Makes the rename itself survive a power cut. Best effort: by now the new file is in place and
/// readable, so a folder that cannot be synced (some file systems refuse) is no failure of save.
void syncFolder(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    closeFd(fd);
}

}  // namespace

// Callers must handle the "" result themselves: here it becomes "." when a folder is opened, and
// no prefix at all when a name is joined to it.
std::string parentFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

ReadResult readWholeFile(const std::string& path, size_t maxBytes, std::string& out,
                         std::string& error) {
    out.clear();
    // O_NONBLOCK so that a FIFO at the path cannot hang the game at startup.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = "cannot open: " + errnoText(errno);
        return ReadResult::Failed;
    }
    struct stat st {};
    // Type and size are taken from the open descriptor, not from the path, so they describe the
    // very file that is read below even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        // The text is built before closeFd, since close may overwrite errno.
        error = "cannot stat: " + errnoText(errno);
        closeFd(fd);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        closeFd(fd);
        return ReadResult::Failed;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        closeFd(fd);
        return ReadResult::Failed;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (true) {
        // A full buffer does not prove the end of the file; only a read of 0 bytes does. With
        // maxBytes 10 and a 10-byte file, the buffer grows to 11 and the next read returns 0, so
        // the result is Ok. Had the file grown, the 11th byte would arrive and the check after the
        // loop would refuse it.
        if (got == out.size()) {
            // The file may have grown since fstat; read on in small steps up to the limit.
            if (out.size() >= maxBytes + 1) break;
            out.resize(std::min(out.size() + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read: " + errnoText(errno);
            closeFd(fd);
            out.clear();
            return ReadResult::Failed;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    closeFd(fd);
    // Cuts off the unused tail, which is there after the last growth step or when the file shrank
    // after fstat.
    out.resize(got);
    if (got > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        out.clear();
        return ReadResult::Failed;
    }
    return ReadResult::Ok;
}

bool makeDirectories(const std::string& dir, std::string& error) {
    if (dir.empty()) return true;
    std::string partial;
    partial.reserve(dir.size());
    size_t pos = 0;
    // Each pass handles one longer prefix of the path. "/a//b" gives "", "/a", "/a/" and "/a//b";
    // the first and third are skipped, the others checked and created if needed.
    while (pos <= dir.size()) {
        size_t slash = dir.find('/', pos);
        if (slash == std::string::npos) slash = dir.size();
        partial.assign(dir, 0, slash);
        pos = slash + 1;
        if (partial.empty() || partial.back() == '/') continue;  // leading or doubled '/'
        struct stat st {};
        if (::stat(partial.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            error = "cannot create folder " + partial + ": " + errnoText(ENOTDIR);
            return false;
        }
        // EEXIST is accepted because another process may create the folder between the stat and
        // this call.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create folder " + partial + ": " + errnoText(errno);
            return false;
        }
    }
    return true;
}

bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error,
                         const FileOps& ops) {
    const std::string dir = parentFolder(path);
    if (!makeDirectories(dir, error)) return false;

    std::string tempPath;
    int err = 0;
    const int fd = openTemp(path, tempPath, err);
    if (fd < 0) {
        error = "cannot create temp file: " + errnoText(err);
        return false;
    }
    const char* step = "write";
    bool ok = writeAll(fd, data, err, ops);
    // The data must be on disk before the rename. Otherwise a power cut could leave the new name
    // pointing at a file whose content never arrived.
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        step = "fsync";
        ok = false;
    }
    // Closed on failure as well, so the descriptor never leaks. A close error counts only if
    // nothing failed earlier, so that the first cause is the one reported.
    const int closeErr = closeFd(fd);
    if (ok && closeErr != 0) {
        err = closeErr;
        step = "close";
        ok = false;
    }
    // The one step that touches the old file: until it succeeds, `path` keeps its old content.
    if (ok && ops.rename(tempPath.c_str(), path.c_str()) != 0) {
        err = errno;
        step = "rename";
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        error = std::string(step) + " failed: " + errnoText(err);
        return false;
    }
    syncFolder(dir);
    return true;
}

// Resolves one link per pass. 31 links in a row still resolve; a chain of 32 uses up the passes
// and is reported like a loop.
std::string followLinks(const std::string& path, std::string& error) {
    std::string at = path;
    for (int hops = 0; hops < 32; ++hops) {
        struct stat st {};
        // A failing lstat ends the search without an error, so a link to a file not yet created
        // yields that file's path.
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        // Some file systems report size 0 for a link, hence the fallback of 4096 bytes.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n < 0) {
            error = "cannot read link " + at + ": " + errnoText(errno);
            return "";
        }
        target.resize(static_cast<size_t>(n));
        // A relative target counts from the folder of the link, not from the current folder:
        // "/a/link" pointing to "b/c" becomes "/a/b/c".
        if (target.empty() || target[0] != '/') {
            const std::string dir = parentFolder(at);
            if (!dir.empty()) target = (dir == "/" ? "/" : dir + "/") + target;
        }
        at = target;
    }
    error = "too many levels of links at " + path;
    return "";
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string moveAside(const std::string& path, int keep, std::string& error, const FileOps& ops) {
    const std::string dir = parentFolder(path);
    const std::string prefix = baseName(path) + ".corrupt.";
    std::vector<long> numbers;
    if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string_view name = e->d_name;
            // A bare prefix with no number would otherwise parse as copy 0.
            if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
            long n = 0;
            bool digits = true;
            for (char c : name.substr(prefix.size())) {
                // The bound is tested before the next digit is added, so n stays at or below
                // 1000000009 and fits even a 32-bit long.
                if (c < '0' || c > '9' || n > 100000000) {
                    digits = false;
                    break;
                }
                n = n * 10 + (c - '0');
            }
            if (digits) numbers.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(numbers.begin(), numbers.end());
    // Counts on from the highest number instead of filling gaps, so a higher number means a newer
    // copy and the sorted list runs from oldest to newest.
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string folder = dir.empty() ? "" : dir == "/" ? "/" : dir + "/";
    const std::string aside = path + ".corrupt." + std::to_string(next);
    // Done before any old copy is deleted: if the move fails, the existing copies all stay.
    if (ops.rename(path.c_str(), aside.c_str()) != 0) {
        error = errnoText(errno);
        return "";
    }
    // The copy just made counts toward the ones kept.
    const size_t drop = numbers.size() + 1 > static_cast<size_t>(std::max(keep, 1))
                            ? numbers.size() + 1 - static_cast<size_t>(std::max(keep, 1))
                            : 0;
    for (size_t i = 0; i < drop; ++i)
        ::unlink((folder + prefix + std::to_string(numbers[i])).c_str());
    return aside;
}

// Reads the writer's pid back out of each name: after the prefix, "123.00ff" gives pid 123. Names
// without a plain number and a dot there are left alone. Deletion is best effort and reports
// nothing.
void removeStaleTempFiles(const std::string& path) {
    const std::string dir = parentFolder(path);
    const std::string prefix = baseName(path) + std::string(kTempTag);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return;
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = name.substr(prefix.size());
        const size_t dot = rest.find('.');
        if (dot == 0 || dot == std::string_view::npos) continue;
        pid_t pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dot)) {
            if (c < '0' || c > '9' || pid > 10000000) {
                digits = false;
                break;
            }
            pid = pid * 10 + (c - '0');
        }
        // A live writer (or one we may not signal) might still be saving: leave its file alone.
        if (!digits || pid == self || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string full = (dir.empty()  ? ""
                                  : dir == "/" ? "/"
                                               : dir + "/") +
                                 std::string(name);
        ::unlink(full.c_str());
    }
    ::closedir(d);
}

}  // namespace hv::prefs
