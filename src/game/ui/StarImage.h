#pragma once

#include "engine/gui/UiImage.h"

namespace game {

/// An image of the retained interface that follows its object's local scale (x, y) and its
/// turn about the screen axis (local z rotation), both about the centre of its rect: the stars
/// of the win dialog grow and spin in with it.
class StarImage : public hv::UiImage {
public:
    void draw(hv::UiDrawContext& ctx) const override;
};

}  // namespace game
