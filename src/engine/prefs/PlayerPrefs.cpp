// The preference store: values in memory, one text file on disk (format in PrefsFormat.cpp),
// replaced atomically on every save (PrefsFile.cpp).

#include "engine/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsFormat.h"

namespace hv {
namespace {

// Far above any real store; keeps a stray huge file at the path from eating memory at startup.
constexpr size_t kMaxFileBytes = 64u << 20;

// A variable set to the empty string is treated as unset, so callers need only one null check.
const char* nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0' ? v : nullptr;
}

// HOME wins over the user database, which covers sessions started without that variable. The text
// from getpwuid lies in storage that a later call may overwrite, so it is returned as a string
// copy.
std::string homeFolder() {
    if (const char* home = nonEmptyEnv("HOME")) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return ".";
}

// Returns null both for an absent key and for one holding another type, which is why the getters
// fall back to the default in either case. The pointer refers into the map and is valid only until
// that entry changes.
template <typename T>
const T* find(const prefs::ValueMap& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <typename T>
void store(prefs::ValueMap& values, const std::string& key, T&& v) {
    // Assigning to an existing entry also switches the type it holds, so an int set over a string
    // leaves just the int.
    if (const auto it = values.find(key); it != values.end()) {
        it->second = std::forward<T>(v);
    } else {
        values.emplace(key, std::forward<T>(v));
    }
}

}  // namespace

PlayerPrefs::PlayerPrefs(std::string path, std::string format)
    : path_(std::move(path)), format_(std::move(format)) {}

std::string PlayerPrefs::defaultPath(const std::string& app) {
    std::string base;
    // Relative values are invalid by the XDG rules and must be ignored.
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        base = homeFolder() + "/.local/share";
    }
    // Removes one trailing slash so that "/data/" gives "/data/game/prefs.txt" and not a double
    // slash. The size check keeps a lone "/" from becoming empty.
    if (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" + app + "/prefs.txt";
}

// Resolved again on every load and save instead of being cached, so a link that was pointed
// elsewhere in between is followed to its new target.
std::string PlayerPrefs::target(std::string& error) const {
    return prefs::followLinks(path_, error);
}

// Nothing here sets canSave_ back to true, so once a load has forbidden saving, later loads on the
// same object do not lift the ban.
bool PlayerPrefs::load() {
    values_.clear();
    // This local hides the method of the same name, hence the this-> in the calls below.
    std::string problem;
    const std::string file = target(problem);
    if (file.empty()) {
        canSave_ = false;
        const std::string line = "prefs: " + path_ + " is unusable (" + problem +
                                 "); using defaults, progress is not saved";
        log(line);
        this->problem(StoreProblem::Reset, line);
        this->problem(StoreProblem::NotSaved, line);
        return false;
    }
    if (prefs::isFolder(file)) {
        // Never rename a folder someone named as the store: its contents are theirs.
        canSave_ = false;
        const std::string line =
            "prefs: " + path_ +
            " is a folder, not a store file; using defaults, progress is not saved";
        log(line);
        this->problem(StoreProblem::NotSaved, line);
        return false;
    }
    try {
        prefs::removeStaleTempFiles(file);
        std::string text;
        switch (prefs::readWholeFile(file, kMaxFileBytes, text, problem)) {
            // The normal first run: the store stays empty, and the first save creates the file.
            case prefs::ReadResult::Missing:
                return true;
            // A failed read leaves the switch and joins a failed decode below, where the file is
            // moved aside.
            case prefs::ReadResult::Failed:
                break;
            case prefs::ReadResult::Ok:
                if (prefs::decode(text, format_, values_, problem)) return true;
                break;
        }
    } catch (const std::exception& e) {
        // Out of memory while reading: the file may be fine, so leave it where it is and never
        // write the defaults over it.
        values_.clear();
        canSave_ = false;
        const std::string line = "prefs: cannot load " + path_ + ": " + e.what() +
                                 "; using defaults, progress is not saved";
        log(line);
        this->problem(StoreProblem::Reset, line);
        this->problem(StoreProblem::NotSaved, line);
        return false;
    }
    // Discards whatever a failed decode may have left, so the caller sees a wholly empty store.
    values_.clear();
    std::string line = "prefs: " + path_ + " is unusable (" + problem + "); ";
    std::string why;
    // Once the bad file has been moved, its path is free and saving stays allowed. If the move
    // fails, saving is switched off, because the next save would replace the only copy of the
    // player's data.
    const std::string aside = prefs::moveAside(file, kCorruptCopies, why, ops_);
    if (!aside.empty()) {
        line += "moved to " + aside + ", using defaults";
    } else {
        canSave_ = false;
        line += "could not move it aside (" + why + "); using defaults, progress is not saved";
    }
    log(line);
    this->problem(StoreProblem::Reset, line);
    if (!canSave_) this->problem(StoreProblem::NotSaved, line);
    return false;
}

int PlayerPrefs::getInt(const std::string& key, int def) const {
    const int* v = find<int>(values_, key);
    return v != nullptr ? *v : def;
}

float PlayerPrefs::getFloat(const std::string& key, float def) const {
    const float* v = find<float>(values_, key);
    return v != nullptr ? *v : def;
}

std::string PlayerPrefs::getString(const std::string& key, const std::string& def) const {
    const std::string* v = find<std::string>(values_, key);
    return v != nullptr ? *v : def;
}

void PlayerPrefs::setInt(const std::string& key, int v) {
    store(values_, key, v);
}

void PlayerPrefs::setFloat(const std::string& key, float v) {
    store(values_, key, v);
}

void PlayerPrefs::setString(const std::string& key, const std::string& v) {
    store(values_, key, v);
}

bool PlayerPrefs::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void PlayerPrefs::deleteAll() {
    values_.clear();
}

bool PlayerPrefs::save() {
    std::string problem;
    // Each refused save logs its line again, but the problem handler hears of it only once.
    if (!canSave_) {
        const std::string line = "prefs: not saving over " + path_ +
                                 ", which could not be used; progress stays in memory";
        log(line);
        this->problem(StoreProblem::NotSaved, line);
        return false;
    }
    // Encoding builds the whole text in memory and can throw, so it runs inside the try; the
    // exception's text then becomes the reason in the message below.
    try {
        const std::string file = target(problem);
        // An empty target skips the write, and problem then holds what target reported. Both
        // failures continue to the shared message after the try.
        if (!file.empty() &&
            prefs::writeFileAtomically(file, prefs::encode(values_, format_), problem, ops_))
            return true;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    const std::string line =
        "prefs: cannot save " + path_ + " (" + problem + "); the previous file is unchanged";
    log(line);
    this->problem(StoreProblem::NotSaved, line);
    return false;
}

// Keeps only the first line of each kind, using the enum value as the index into seen_. The flags
// are set before the handler is called, so a handler that meets the same problem again does not
// call itself. Without a handler the entry stays unreported until setProblemHandler replays it.
void PlayerPrefs::problem(StoreProblem kind, const std::string& line) {
    Seen& s = seen_[static_cast<size_t>(kind)];
    if (s.happened) return;
    s.happened = true;
    s.line = line;
    if (problemHandler_) {
        s.reported = true;
        problemHandler_(kind, line);
    }
}

void PlayerPrefs::setProblemHandler(std::function<void(StoreProblem, const std::string&)> handler) {
    problemHandler_ = std::move(handler);
    if (!problemHandler_) return;
    // The bound of 2 matches both the size of seen_ and the number of StoreProblem values, so a
    // new kind means changing all three. An entry already reported is not repeated to a later
    // handler.
    for (size_t i = 0; i < 2; ++i) {
        Seen& s = seen_[i];
        if (s.happened && !s.reported) {
            s.reported = true;
            problemHandler_(static_cast<StoreProblem>(i), s.line);
        }
    }
}

// Uses its own flag, apart from the one for the handler, so a problem already reported there still
// gives one notice here: true on the first call, false afterwards.
bool PlayerPrefs::takeNotice(StoreProblem kind) {
    Seen& s = seen_[static_cast<size_t>(kind)];
    if (!s.happened || s.noticed) return false;
    s.noticed = true;
    return true;
}

const std::string& PlayerPrefs::path() const {
    return path_;
}

void PlayerPrefs::setLogger(std::function<void(const std::string&)> logger) {
    logger_ = std::move(logger);
}

size_t PlayerPrefs::size() const {
    return values_.size();
}

void PlayerPrefs::log(const std::string& line) const {
    // A logger receives the line without a line break; only the stderr fallback adds one.
    if (logger_) {
        logger_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace hv
