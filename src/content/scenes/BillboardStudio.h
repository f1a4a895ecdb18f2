#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/world/CreateBB.h"

namespace content {

/// The billboard snapshot as an authoring command: `--billboard NAME` opens the scene
/// "BillboardStudio" with that scenery model alone under the sun on a transparent background,
/// takes its picture with CreateBB and writes NAME.png (or the file given by
/// `--billboard-out`, `--billboard-size` pixels square), then quits. One per engine context
/// (the asset "studio/billboard").
struct BillboardRequest : hv::Asset {
    std::string model;  ///< empty: no snapshot asked for
    std::string output;
    int size = 128;

    static constexpr const char* kAssetPath = "studio/billboard";
    static constexpr const char* kSceneName = "BillboardStudio";
    static BillboardRequest& of(hv::Engine& engine);
    /// "billboard" NAME, "billboard-out" FILE or "billboard-size" N; false with `error` for a
    /// bad value, nullopt for an option that is not the studio's.
    static std::optional<bool> applyOption(hv::Engine& engine, const std::string& key,
                                           const std::string& value, std::string& error);
    /// The names the studio knows, comma-separated.
    static std::string names();
};

/// Quits the game once the snapshot is written (or could not be taken).
class BillboardStudio : public hv::Component {
public:
    hv::Ref<game::CreateBB> snapshot;
    void update() override;
};

void registerBillboardStudio(hv::Engine& engine);

}  // namespace content
