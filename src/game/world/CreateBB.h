#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace game {

/// Authoring aid for flat billboards: frames objectToRender with the main camera in
/// orthographic projection, lets one frame render, and copies the lower-left imageWidth ×
/// imageHeight pixels of that frame into `image` (and into a PNG file when `outputPath` is
/// set). Runs once, as a routine started before the first frame; the camera keeps its
/// snapshot set-up and its orientation.
class CreateBB : public hv::Component {
public:
    hv::Ref<hv::GameObject> objectToRender;  ///< set in the scene; needs a renderer
    int imageWidth = 128;
    int imageHeight = 128;
    std::string outputPath;  ///< where the image is written; empty: kept in memory only

    std::shared_ptr<hv::Texture> image;  ///< the snapshot once taken
    bool finished = false;               ///< the routine has ended (with or without image)

    /// What the snapshot does to the camera for an object with world box `b`.
    struct Framing {
        hv::Vector3 position;
        float nearClip = 0.5f;
        float farClip = 0;
        float halfHeight = 0;
    };
    static Framing frame(const hv::Bounds& b);

    void start() override;

    /// Reads of the drawn frame tried, one a frame, before the routine gives up.
    static constexpr int kReadAttempts = 3;

private:
    float step();
    int stage_ = 0;
    int failedReads_ = 0;
};

}  // namespace game
