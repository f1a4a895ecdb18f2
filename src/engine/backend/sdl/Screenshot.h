#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hv {

/// An RGBA8 picture, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// Pixel (x, y) counted from the top-left corner; 4 bytes.
    const uint8_t* at(int x, int y) const {
        return rgba.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

/// Writes `image` as PNG, creating missing parent folders; false with one log line on failure.
bool writePng(const std::string& path, const Image& image);

/// Where F12 puts pictures: $XDG_PICTURES_DIR, else the pictures folder named in the desktop's
/// user-dirs.dirs when it exists, else ~/Pictures when it exists, else the screenshots/ of the
/// application's data folder `app` ($XDG_DATA_HOME or ~/.local/share, then <app>/screenshots).
std::string screenshotFolder(const std::string& app);

/// The first "<app>-NNNN.png" in `folder` that does not exist yet.
std::string nextScreenshotPath(const std::string& folder, const std::string& app);

}  // namespace hv
