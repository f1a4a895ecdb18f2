#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/GuiTexture.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace game {

/// Common part of the on-screen touch widgets: one owning finger at a time, chosen by where a
/// touch begins. The owner (the touch router) offers every touch of the frame through UpdateMe,
/// reads `status` and the value afterwards and resets the widget when it reports a release.
/// Rectangles and touch positions are screen pixels, origin bottom-left, y up.
class GuiTouchWidget : public hv::Component {
public:
    /// The widget's picture and rectangle: the screen texture on the own object.
    hv::Ref<hv::GuiTexture> myGui;
    int lastFingerId = -1;
    /// Where a touch may begin: left and bottom edges inside, right and top edges outside.
    hv::Rect touchZone;
    /// Config::touchNone, touchDown, touchMove or touchUp.
    int status = 0;
    bool isActive = false;
    hv::Vector2 guiCenter;
    float touchZoneWDiv2 = 0;
    float touchZoneHDiv2 = 0;

    /// Takes the touch zone from the rectangle the layout placed; call after placing it.
    virtual void StartMe() = 0;
    /// Offers one touch of this frame.
    void UpdateMe(const hv::Touch& touch);
    /// false stops taking touches and resets; true only starts taking them again.
    void setActive(bool b);

protected:
    /// The screen texture on the own object (looked up on first use), or nullptr.
    hv::GuiTexture* texture();
    /// Sets touchZone, its half sizes and its centre.
    void setZone(const hv::Rect& zone);
    /// Per axis, (p − guiCenter) ÷ half size clamped to [−1, 1].
    hv::Vector2 clampedValue(hv::Vector2 p) const;
    /// The value from an owned touch: `status` is already touchDown, touchMove or touchUp.
    virtual void onTouch(const hv::Touch& touch) = 0;
    /// The member's own reset (ResetPad or ResetButton).
    virtual void resetWidget() = 0;
};

}  // namespace game
