#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace hv {
class Texture;
}

namespace game {

/// Development tool on a scene object of its own: writes an image of the mission markers'
/// places (a red cross each on transparency, the map's orientation: +x right, +z up) from which
/// the map picture is prepared. A button "Generate Map" in the top-left corner writes it.
class GenerateMap : public hv::Component {
public:
    /// Side of the image in pixels; it covers the 3000-unit world square.
    static constexpr int sizePNG = 512;

    std::vector<hv::Vector3> allLevelPositions;  ///< the markers under "Missions"
    float ratioMap2D3D = 0;                      ///< pixels per world unit
    std::shared_ptr<hv::Texture> texture;
    /// Set in the scene: the application's data folder; the image goes to its parent as
    /// "Minimap.png". Empty: the folder of the preference store.
    std::string dataFolder;

    /// The file Generate writes.
    std::string outputPath() const;
    /// Draws a cross at every marker (only while the advertising service's switch 302 offers
    /// missions) and writes the image; false, with one log line, when the file cannot be written.
    bool Generate();
    /// A sizePNG-square transparent image with a red cross (the pixel and its four neighbours
    /// inside the image) at round(ratio · x + 256), round(ratio · z + 256) per position.
    static std::shared_ptr<hv::Texture> markerImage(const std::vector<hv::Vector3>& markers);

    void awake() override;
    void onGUI() override;
};

}  // namespace game
