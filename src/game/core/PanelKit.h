#pragma once

// The few writes every panel makes to its widgets. A panel's widgets are wired by its scene
// and may be missing (a trimmed layout, a test scene): a write to a missing one does nothing.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/UiText.h"

namespace game::panel {

inline void setText(const hv::Ref<hv::UiText>& t, std::string_view s) {
    if (hv::UiText* text = t.get()) text->text = s;
}

inline void setActive(hv::GameObject* g, bool active) {
    if (g) g->setActive(active);
}

inline void setActive(const hv::Ref<hv::GameObject>& g, bool active) {
    setActive(g.get(), active);
}

/// Shown on screen: active itself and under active parents.
inline bool shown(const hv::Ref<hv::GameObject>& g) {
    const hv::GameObject* o = g.get();
    return o && o->activeInHierarchy();
}

}  // namespace game::panel
