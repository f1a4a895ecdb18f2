#pragma once

#include "content/report/ReportSection.h"

namespace content::world {

/// What the world's static scenery costs to draw: models merged and the meshes they became,
/// their triangles, the trees' cards, the lit window panes, and how many tree chunks show
/// models, cards or nothing right now. Null outside the world scene.
ReportSection sceneryReportSection();

}  // namespace content::world
