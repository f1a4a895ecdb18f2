#include "engine/backend/sdl/Screenshot.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

Image readFramebuffer(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; pictures count them from the top.
    img.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(img.rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    // The window has no use for alpha; a picture should be opaque.
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

bool writePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::info("screenshot: nothing to write to " + path);
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        Log::info("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

std::string screenshotFolder() {
    std::error_code ec;
    if (const char* pics = std::getenv("XDG_PICTURES_DIR"); pics && *pics) return pics;
    const char* home = std::getenv("HOME");
    if (home && *home && fs::is_directory(fs::path(home) / "Pictures", ec))
        return (fs::path(home) / "Pictures").string();
    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (home && *home)
        data = fs::path(home) / ".local" / "share";
    else
        data = fs::temp_directory_path(ec);
    return (data / "halvorine" / "screenshots").string();
}

std::string nextScreenshotPath(const std::string& folder) {
    std::error_code ec;
    char name[32];
    for (int n = 1;; ++n) {
        std::snprintf(name, sizeof name, "halvorine-%04d.png", n);
        fs::path p = fs::path(folder) / name;
        if (!fs::exists(p, ec) || n >= 99999) return p.string();
    }
}

}  // namespace hv
