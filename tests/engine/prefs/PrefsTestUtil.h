#pragma once

// Shared pieces of the preference store tests: a scratch folder, raw file access and a logger
// that counts lines.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace hv::test {

/// A fresh folder per test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = testing::TempDir() + "hv_prefs_XXXXXX";
        if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        dir_ = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        // Tests may have taken permissions away; give them back so the folder can go.
        for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

/// Names of the entries in `dir`, sorted.
inline std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// One key of a store as a test writes it.
struct Entry {
    std::string key;
    PlayerPrefs::Value value;
};

/// The copies of unusable stores set aside beside `path`, oldest first.
inline std::vector<std::string> corruptCopies(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".corrupt.";
    std::vector<std::pair<long, std::string>> found;
    for (const std::string& name : listDir(p.parent_path().string()))
        if (name.rfind(prefix, 0) == 0)
            found.emplace_back(std::stol(name.substr(prefix.size())), name);
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (const auto& f : found)
        out.push_back((p.parent_path() / f.second).string());
    return out;
}

/// The bytes of the newest copy set aside, or "<none>".
inline std::string newestCorruptCopy(const std::string& path) {
    const auto copies = corruptCopies(path);
    return copies.empty() ? "<none>" : readBytes(copies.back());
}

inline void setAll(PlayerPrefs& prefs, const std::vector<Entry>& entries) {
    for (const auto& e : entries) {
        if (const int* i = std::get_if<int>(&e.value)) prefs.setInt(e.key, *i);
        if (const float* f = std::get_if<float>(&e.value)) prefs.setFloat(e.key, *f);
        if (const auto* s = std::get_if<std::string>(&e.value)) prefs.setString(e.key, *s);
    }
}

/// True when `prefs` holds exactly `entries` (floats compared bit for bit); otherwise false with
/// the first difference in `why`.
inline bool holdsExactly(const PlayerPrefs& prefs, const std::vector<Entry>& entries,
                         std::string& why) {
    if (prefs.size() != entries.size()) {
        why = "size " + std::to_string(prefs.size()) + " != " + std::to_string(entries.size());
        return false;
    }
    for (const auto& e : entries) {
        bool same = prefs.hasKey(e.key);
        if (const int* i = std::get_if<int>(&e.value)) {
            // Two different defaults tell a stored value from a missing or mistyped key.
            same = same && prefs.getInt(e.key, 1) == *i && prefs.getInt(e.key, 2) == *i;
        } else if (const float* f = std::get_if<float>(&e.value)) {
            const uint32_t bits = std::bit_cast<uint32_t>(*f);
            same = same && std::bit_cast<uint32_t>(prefs.getFloat(e.key, 1.f)) == bits &&
                   std::bit_cast<uint32_t>(prefs.getFloat(e.key, 2.f)) == bits;
        } else {
            const auto& s = std::get<std::string>(e.value);
            same = same && prefs.getString(e.key, "\x01") == s && prefs.getString(e.key, "") == s;
        }
        if (!same) {
            why = "key \"" + e.key + "\" differs";
            return false;
        }
    }
    return true;
}

/// Collects the store's log lines.
struct LogCapture {
    std::vector<std::string> lines;
    void attach(PlayerPrefs& prefs) {
        prefs.setLogger([this](const std::string& line) { lines.push_back(line); });
    }
};

}  // namespace hv::test
