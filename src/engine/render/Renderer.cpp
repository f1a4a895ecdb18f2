/*
 * Keeps a flag beside each material slot telling whether it holds a private clone. Assigning a
 * slot clears its flag, and the next materialAt() clones the asset and sets it again, so both
 * lists must keep the same length.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Time.h"

namespace hv {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.resize(1);
        ownCopy_.resize(1);
    }
    materials_[0] = std::move(m);
    ownCopy_[0] = false;
}

void Renderer::setSharedMaterialAt(size_t i, std::shared_ptr<Material> m) {
    if (i >= materials_.size()) {
        materials_.resize(i + 1);
        ownCopy_.resize(i + 1);
    }
    materials_[i] = std::move(m);
    ownCopy_[i] = false;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    ownCopy_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::materialAt(size_t i) {
    if (i >= materials_.size() || !materials_[i]) return nullptr;
    // Without this flag a second call would clone again and part from the copy a caller already
    // holds.
    if (!ownCopy_[i]) {
        materials_[i] = materials_[i]->clone();
        ownCopy_[i] = true;
    }
    return materials_[i];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        materialAt(i);
    return materials_;
}

bool Renderer::isVisible() const {
    // Last drawn in frame 9, it counts as visible in frame 10 (9 + 1 >= 10) but not in 11.
    return lastVisibleFrame_ + 1 >= Time::frameCount();
}

}  // namespace hv
