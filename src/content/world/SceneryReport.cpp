/*
 * Writes the scenery's drawing cost as JSON: totals summed from the shared world art, then a count
 * of the tree chunks by their present state. The section carries a callback, so the figures are
 * read when that runs, not when the section is made.
 */
#include "content/world/SceneryReport.h"

#include "content/world/WorldArt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/BillboardOne.h"

namespace content::world {

namespace {

size_t triangles(const std::vector<ChunkBatch::Piece>& pieces) {
    size_t n = 0;
    // Three indices make one triangle; each piece must hold a mesh, since it is dereferenced
    // unchecked.
    for (const ChunkBatch::Piece& p : pieces)
        n += p.mesh->triangles().size() / 3;
    return n;
}

}  // namespace

ReportSection sceneryReportSection() {
    return {"scenery", [](hv::JsonWriter& j) {
                const hv::GameObject* woods = hv::GameObject::find("Trees");
                hv::Engine& engine = hv::Engine::get();
                // Tested before the art is fetched, so a scene lacking either one writes null and
                // never asks for it.
                if (!woods || !engine.resources().hasAsset(WorldArt::kAssetPath)) {
                    j.null();
                    return;
                }
                const std::shared_ptr<const WorldArt> art = WorldArt::get(engine);
                j.beginObject();
                j.key("mergedParts").value(art->mergedParts);
                j.key("sceneryMeshes").value(art->scenery.size());
                j.key("sceneryTriangles").value(triangles(art->scenery));
                j.key("treeMeshes").value(art->trees.size());
                j.key("treeTriangles").value(triangles(art->trees));
                j.key("treeCardTriangles").value(triangles(art->farTrees));
                // A pane counts as two triangles, so 120 triangles report 60 panes.
                j.key("litWindowPanes").value(triangles(art->litWindows) / 2);
                int models = 0, cards = 0, hidden = 0;
                for (const hv::GameObject* g : woods->transform().children()) {
                    const auto* swap = g->getComponent<game::BillboardOne>();
                    // Children without the swap component enter none of the three counts.
                    if (!swap) continue;
                    // Each comparison adds 0 or 1, so a chunk raises at most one count.
                    models += swap->state() == game::BillboardOne::Mesh;
                    cards += swap->state() == game::BillboardOne::Billboard;
                    hidden += swap->state() == game::BillboardOne::Hidden;
                }
                j.key("treeChunks").beginObject();
                j.key("models").value(models).key("cards").value(cards).key("hidden").value(hidden);
                j.endObject();
                j.endObject();
            }};
}

}  // namespace content::world
