#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/UiSelectable.h"

namespace hv {

class UiImage;
class UiRect;

/// A value between minValue and maxValue set by pressing or dragging along the slider's rect
/// from left (min) to right (max). A fill image shows the value as its fill amount, a handle
/// UiRect is anchored at it.
class UiSlider : public UiSelectable {
public:
    std::vector<std::function<void(float)>> onValueChanged;

    /// Lower end of the range.
    float minValue() const { return min_; }
    /// Upper end of the range.
    float maxValue() const { return max_; }
    /// Sets the range (swapped when reversed) and clamps the value into it (notifying).
    void setRange(float minValue, float maxValue);
    /// True when values are rounded.
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Rounds the value to whole numbers from now on (notifying when that changes it).
    void setWholeNumbers(bool whole);

    /// The current value.
    float value() const { return value_; }
    /// Clamped to the range (and rounded for whole numbers); handlers run when it changes.
    void setValue(float v);
    /// As setValue, without running the handlers.
    void setValueWithoutNotify(float v);
    /// The value as 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    /// Sets the value from 0..1 of the range.
    void setNormalizedValue(float t);
    /// The value a pointer at screen x gives for the slider's current rect.
    float valueAtX(float screenX) const;

    /// The image whose fill shows the value (made a Filled image); nullptr for none.
    void setFillImage(UiImage* image);
    /// The rect anchored horizontally at the value; nullptr for none.
    void setHandle(UiRect* handle);

    /// Jumps to the pressed point.
    void pointerDown(Vector2 point) override { setValue(valueAtX(point.x)); }
    /// Follows the pointer.
    void pointerDrag(Vector2 point) override { setValue(valueAtX(point.x)); }

private:
    float constrain(float v) const;
    void syncVisuals();
    Ref<UiImage> fill_;
    Ref<UiRect> handle_;
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace hv
