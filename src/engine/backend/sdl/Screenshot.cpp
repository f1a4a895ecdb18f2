/*
 * Encodes pictures as PNG and works out where they go on disk. For a picture taken with a key the
 * three functions chain: screenshotFolder picks a directory from the environment and the desktop's
 * settings, nextScreenshotPath finds a free name in it, and writePng makes the folder and writes
 * the file. Nothing is remembered between calls, so folder and number are worked out afresh each
 * time.
 */
#include "engine/backend/sdl/Screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

// Static so another module's copy of the writer cannot clash at link time.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace hv {

bool writePng(const std::string& path, const Image& image) {
    // The encoder trusts the given size and reads width * height * 4 bytes, so a shorter buffer
    // would be read past its end. The empty Image that a failed capture returns also stops here.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::info("screenshot: nothing to write to " + path);
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent and lands in the working directory. A folder that cannot be
    // made shows up as a failed write below.
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        Log::info("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

namespace {

// The desktop's own name for the pictures folder (localised, e.g. "$HOME/Bilder"), from the
// user-dirs file that desktop sessions keep; empty when there is none.
std::string userDirsPictures(const char* home) {
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (home && *home)
        config = fs::path(home) / ".config";
    else
        return {};
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // The key must start the line, which skips commented-out entries; the first match decides.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // With HOME=/home/a, "$HOME/Bilder" loses its first 5 characters and becomes
        // "/home/a/Bilder".
        if (v.rfind("$HOME", 0) == 0) v = std::string(home ? home : "") + v.substr(5);
        // "$HOME/" alone means the desktop has no pictures folder of its own.
        std::error_code ec;
        if (v.empty() || v.front() != '/' || (home && fs::equivalent(v, home, ec))) return {};
        return v;
    }
    return {};
}

}  // namespace

std::string screenshotFolder(const std::string& app) {
    std::error_code ec;
    if (const char* pics = std::getenv("XDG_PICTURES_DIR"); pics && *pics) return pics;
    const char* home = std::getenv("HOME");
    // A folder that is named but does not exist falls through to the next choice.
    if (std::string named = userDirsPictures(home); !named.empty() && fs::is_directory(named, ec))
        return named;
    if (home && *home && fs::is_directory(fs::path(home) / "Pictures", ec))
        return (fs::path(home) / "Pictures").string();
    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (home && *home)
        data = fs::path(home) / ".local" / "share";
    else
        data = fs::temp_directory_path(ec);
    return (data / app / "screenshots").string();
}

std::string nextScreenshotPath(const std::string& folder, const std::string& app) {
    std::error_code ec;
    char number[16];
    // Counting starts at 1, so gaps left by deleted pictures are filled first. The cap ends the
    // loop even if every name is taken; 99999 simply prints five digits.
    for (int n = 1;; ++n) {
        std::snprintf(number, sizeof number, "-%04d.png", n);
        fs::path p = fs::path(folder) / (app + number);
        if (!fs::exists(p, ec) || n >= 99999) return p.string();
    }
}

}  // namespace hv
