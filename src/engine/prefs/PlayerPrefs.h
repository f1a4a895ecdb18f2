#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace hv {

/// Persistent typed key/value store for player settings and progress.
///
/// Values live in memory; load() and save() are the only calls that touch the disk. Each key holds
/// exactly one type (the last set wins); reading it with another type's getter yields the default.
/// Keys are case-sensitive and may contain any bytes. Not thread-safe: use from one thread.
class PlayerPrefs {
public:
    /// Uses `path` as the store file; does not touch the disk until load().
    explicit PlayerPrefs(std::string path);

    /// The default file: $HALVORINE_PREFS if set, else $XDG_DATA_HOME/halvorine/prefs.txt
    /// (XDG_DATA_HOME defaults to ~/.local/share). Reads the environment on each call.
    static std::string defaultPath();

    /// Replaces the store with the file's content. Missing file: empty store, returns true.
    /// Corrupt, truncated or unreadable file: it is renamed aside to <path>.corrupt, one line is
    /// logged, the store starts empty and false is returned. Never throws.
    bool load();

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
    /// fsync of the folder), creating the folder if missing. On failure the previous file is left
    /// intact, one line is logged and false is returned. Never throws.
    bool save();

    /// The store file this instance reads and writes.
    const std::string& path() const;
    /// Sink for the one-line failure messages of load() and save(); defaults to stderr.
    /// An empty function restores the default.
    void setLogger(std::function<void(const std::string&)> logger);
    /// Number of keys currently held in memory.
    size_t size() const;

    /// One stored value; the alternative is the key's type.
    using Value = std::variant<int, float, std::string>;

private:
    void log(const std::string& line) const;

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    std::function<void(const std::string&)> logger_;
};

}  // namespace hv
