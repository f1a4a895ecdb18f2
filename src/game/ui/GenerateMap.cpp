/*
 * Collects the mission markers' positions once in awake, then on a button press plots them into a
 * square image and writes it as a PNG. Positions are scaled from world units to pixels and shifted
 * by half the image, so the world's origin lands in the middle.
 */
#include "game/ui/GenerateMap.h"

#include <filesystem>

#include "engine/core/Api.h"
#include "engine/gui/Gui.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "game/core/MissionBoard.h"
#include "game/core/PartnerRef.h"
#include "game/core/SceneLookup.h"

namespace game {

namespace {
constexpr float kWorldSide = 3000;

void cross(hv::Texture& img, int x, int y) {
    const int d[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& o : d) {
        const int px = x + o[0], py = y + o[1];
        // Each pixel is tested by itself, so a cross on the border keeps the part that fits.
        if (px >= 0 && py >= 0 && px < img.width() && py < img.height())
            img.setPixel(px, py, hv::Color::red());
    }
}
}  // namespace

std::shared_ptr<hv::Texture> GenerateMap::markerImage(const std::vector<hv::Vector3>& markers) {
    auto img = std::make_shared<hv::Texture>(sizePNG, sizePNG, hv::Color32{0, 0, 0, 0});
    img->name = "Minimap";
    // 512 / 3000 is about 0.171 pixels per unit: x = -1500 gives column 0, while x = 1500 gives
    // 512, just outside, where only the cross's left arm shows.
    const float ratio = static_cast<float>(sizePNG) / kWorldSide;
    const float half = static_cast<float>(sizePNG) / 2;
    for (const hv::Vector3& m : markers)
        cross(*img, hv::mathf::roundToInt(ratio * m.x + half),
              hv::mathf::roundToInt(ratio * m.z + half));
    img->apply();
    return img;
}

void GenerateMap::awake() {
    allLevelPositions.clear();
    if (const MissionBoard* board = PartnerRef<MissionBoard>::find("Missions").get())
        for (const MapMarker& m : board->mapMarkers())
            allLevelPositions.push_back(m.position);
    ratioMap2D3D = static_cast<float>(sizePNG) / kWorldSide;
    texture = std::make_shared<hv::Texture>(sizePNG, sizePNG, hv::Color32{0, 0, 0, 0});
}

std::string GenerateMap::outputPath() const {
    std::string folder = dataFolder;
    if (folder.empty()) folder = std::filesystem::path(hv::prefs().path()).parent_path().string();
    return folder + "/../Minimap.png";
}

bool GenerateMap::Generate() {
    // With missions switched off the existing texture is written, which is the blank one from
    // awake unless an earlier call drew markers.
    if (missionsSwitchedOn()) texture = markerImage(allLevelPositions);
    return texture && texture->writePNG(outputPath());
}

void GenerateMap::onGUI() {
    if (hv::Gui::button({0, 0, 100, 50}, "Generate Map")) Generate();
}

}  // namespace game
