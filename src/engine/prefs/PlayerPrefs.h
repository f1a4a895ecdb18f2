#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace hv {

/// The system calls through which the file layer changes the disk. Tests hand in failing ones to
/// play a full disk or a file that cannot be moved, whoever runs them (root included).
struct FileOps {
    ssize_t (*write)(int fd, const void* data, size_t size) = ::write;
    int (*rename)(const char* from, const char* to) = ::rename;
};

/// Kinds of trouble the store can meet that the player should hear of, once each.
enum class StoreProblem {
    Reset,     ///< the file was unusable and was set aside (or left alone): defaults apply
    NotSaved,  ///< progress cannot be written (full disk, read-only folder, a file not set aside)
};

/// Persistent typed key/value store for player settings and progress.
///
/// Values live in memory; load() and save() are the only calls that touch the disk. Each key holds
/// exactly one type (the last set wins); reading it with another type's getter yields the default.
/// Keys are case-sensitive and may contain any bytes. Not thread-safe: use from one thread.
class PlayerPrefs {
public:
    /// The format name of a store whose application names none.
    static constexpr const char* kDefaultFormat = "prefs";

    /// Uses `path` as the store file; does not touch the disk until load(). `format` is the
    /// first word of the file: a store of another format is not read as this one. An
    /// application keeps its format name for good, or its players' stores stop loading.
    explicit PlayerPrefs(std::string path, std::string format = kDefaultFormat);

    /// The default file of the application whose data folder is named `app`:
    /// $XDG_DATA_HOME/<app>/prefs.txt (XDG_DATA_HOME defaults to ~/.local/share). Reads the
    /// environment on each call.
    static std::string defaultPath(const std::string& app);

    /// Replaces the store with the file's content. Missing file: empty store, returns true.
    /// Corrupt, truncated or unreadable file: it is renamed aside to <path>.corrupt.<n> (the
    /// newest kCorruptCopies kept), one line is logged, the store starts empty and false is
    /// returned. A file that cannot be set aside, or a folder at the path, is left as it is and
    /// never saved over in this run. A path that is a link is followed to its target. Never throws.
    bool load();
    /// Copies of unusable files kept beside the store.
    static constexpr int kCorruptCopies = 5;

    /// The int stored under `key`, or `def` if the key is absent or holds another type.
    int getInt(const std::string& key, int def = 0) const;
    /// The float stored under `key` (bit-exact as set), or `def` if absent or of another type.
    float getFloat(const std::string& key, float def = 0.f) const;
    /// The string stored under `key`, or `def` if absent or of another type.
    std::string getString(const std::string& key, const std::string& def = "") const;

    /// Stores a 32-bit int under `key`, replacing any previous value of any type. Memory only.
    void setInt(const std::string& key, int v);
    /// Stores a float under `key` (NaN, infinities and denormals included). Memory only.
    void setFloat(const std::string& key, float v);
    /// Stores a string of any bytes under `key`, replacing any previous value. Memory only.
    void setString(const std::string& key, const std::string& v);

    /// True if `key` holds a value of any type. For engine code and tests.
    bool hasKey(const std::string& key) const;
    /// Removes every key from memory; the file changes only at the next save().
    void deleteAll();

    /// Writes the whole store atomically (temp file in the same folder, flush, fsync, rename,
    /// fsync of the folder), creating the folder (0700) if missing; the file is the player's own
    /// (0600). Through a link it replaces the link's target. On failure the previous file is left
    /// intact, one line is logged and false is returned. Never throws.
    bool save();
    /// False once load() met a file it could not set aside, or a folder: save() then refuses.
    bool canSave() const { return canSave_; }

    /// Called the first time each kind of problem happens, with its logged line; kinds met
    /// before the handler is set are reported to it at once. For the desktop's stderr line.
    void setProblemHandler(std::function<void(StoreProblem, const std::string&)> handler);
    /// True the first time it is asked after `kind` happened, then false: a one-time notice.
    bool takeNotice(StoreProblem kind);

    /// The store file this instance reads and writes.
    const std::string& path() const;
    /// Sink for the one-line failure messages of load() and save(); defaults to stderr.
    /// An empty function restores the default.
    void setLogger(std::function<void(const std::string&)> logger);
    /// The system calls the file layer uses (failing ones in tests).
    void setFileOps(const FileOps& ops) { ops_ = ops; }
    /// Number of keys currently held in memory.
    size_t size() const;

    /// One stored value; the alternative is the key's type.
    using Value = std::variant<int, float, std::string>;

private:
    void log(const std::string& line) const;
    void problem(StoreProblem kind, const std::string& line);
    /// The file the store really lives in (links followed); "" with a logged line when none.
    std::string target(std::string& error) const;

    std::string path_;
    std::string format_;
    std::map<std::string, Value, std::less<>> values_;
    std::function<void(const std::string&)> logger_;
    bool canSave_ = true;
    FileOps ops_;
    struct Seen {
        bool happened = false, reported = false, noticed = false;
        std::string line;
    };
    Seen seen_[2];
    std::function<void(StoreProblem, const std::string&)> problemHandler_;
};

}  // namespace hv
