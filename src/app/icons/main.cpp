// Writes the launcher icons of the game into a hicolor icon-theme tree: PNGs from 16 to 512
// pixels and the scalable SVG, all drawn from the one procedural icon. Run by the build.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/art/GameIcon.h"
#include "engine/render/Texture.h"

namespace {

constexpr const char* kIconName = "com.vostik.Halvorine";
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Returns true when the whole content has reached the file. A failure to create the folders is not
// tested here: the stream then cannot open, and the check after closing reports it.
bool writeFile(const std::filesystem::path& path, const void* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing before the test flushes the buffered bytes, so an error that shows up at that point,
    // such as a full disk, still makes the check below fail.
    out.close();
    if (!out) {
        std::fprintf(stderr, "halvorine-icons: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: halvorine-icons OUTPUT_FOLDER (writes OUTPUT_FOLDER/hicolor/...)\n",
                   stderr);
        return 2;
    }
    const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
    const std::string file = std::string(kIconName) + ".png";
    for (int size : kSizes) {
        hv::Texture tex(size, size);
        // The icon is painted afresh at the exact pixel size, not scaled from a larger picture.
        tex.setPixels(content::art::paintIcon(size));
        const std::vector<uint8_t> png = tex.encodeToPNG();
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        // An empty PNG counts as a failed encoding and ends the run with exit code 1. Size 48 goes
        // to hicolor/48x48/apps.
        if (png.empty() || !writeFile(theme / dir / "apps" / file, png.data(), png.size()))
            return 1;
    }
    const std::string svg = content::art::iconSvg();
    if (!writeFile(theme / "scalable" / "apps" / (std::string(kIconName) + ".svg"), svg.data(),
                   svg.size()))
        return 1;
    return 0;
}
