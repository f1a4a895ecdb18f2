/*
 * Fills the preset table and copies a chosen preset over the values in force, which are the
 * object's own inherited fields.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace hv {

QualitySettings::QualitySettings() {
    //          name         shadow lod   px  aa  vsync detail aniso
    levels = {
        {"Fastest", 15, 0.3f, 0, 0, 0, 40, false},    {"Fast", 20, 0.4f, 0, 0, 0, 60, false},
        {"Simple", 40, 0.7f, 1, 0, 1, 80, false},     {"Good", 70, 1.0f, 2, 0, 1, 120, false},
        {"Beautiful", 150, 1.5f, 3, 2, 1, 160, true}, {"Fantastic", 200, 2.0f, 4, 4, 1, 200, true},
    };
    // Passing false leaves no expensive rebuild pending after construction.
    setLevel(1, false);
}

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    out.reserve(levels.size());
    for (const QualityLevel& l : levels)
        out.push_back(l.name);
    return out;
}

void QualitySettings::setLevel(int index, bool applyExpensiveChanges) {
    if (levels.empty()) return;
    // With six presets, index 9 selects 5 and -1 selects 0.
    level_ = std::clamp(index, 0, static_cast<int>(levels.size()) - 1);
    // Assigns only the base part: single values changed since are overwritten, while the preset
    // table stays.
    static_cast<QualityLevel&>(*this) = levels[level_];
    if (applyExpensiveChanges) expensiveChangesPending = true;
}

}  // namespace hv
