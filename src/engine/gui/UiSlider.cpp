/*
 * Keeps a number inside a range and shows it through an optional fill image and handle. Every
 * change of value passes through constrain and then syncVisuals; setValue adds the handler calls
 * on top. Pointer input is mapped through the element's screen rect, so it relies on a layout
 * having set that.
 */
#include "engine/gui/UiSlider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gui/UiImage.h"
#include "engine/gui/UiRect.h"

namespace hv {

float UiSlider::constrain(float v) const {
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    // Rounding can leave the range, hence the second clamp: with a maximum of 2.5, the value 2.5
    // rounds to 3 and comes back to 2.
    return wholeNumbers_ ? std::clamp(std::round(v), std::ceil(min_), std::floor(max_)) : v;
}

void UiSlider::setRange(float minValue, float maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    // Needed even if the value stays: 1 in a range of 0 to 1 sits at the end, but in 0 to 2 the
    // visuals must move to the middle.
    setValue(value_);
}

void UiSlider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

void UiSlider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    if (value_ == before) return;
    size_t n = onValueChanged.size();
    for (size_t i = 0; i < n && i < onValueChanged.size(); ++i) {
        // Copied so that a handler may change the list without destroying the function being run.
        std::function<void(float)> fn = onValueChanged[i];
        if (fn) fn(value_);
    }
}

void UiSlider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
    syncVisuals();
}

float UiSlider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

void UiSlider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * t);
}

float UiSlider::valueAtX(float screenX) const {
    const Rect& r = screenRect();
    float t = r.width > 0 ? std::clamp((screenX - r.x) / r.width, 0.f, 1.f) : 0.f;
    return min_ + (max_ - min_) * t;
}

void UiSlider::setFillImage(UiImage* image) {
    fill_ = image;
    if (image) image->type = UiImage::Type::Filled;
    syncVisuals();
}

void UiSlider::setHandle(UiRect* handle) {
    handle_ = handle;
    syncVisuals();
}

void UiSlider::syncVisuals() {
    float t = normalizedValue();
    if (UiImage* f = fill_.get()) f->setFillAmount(t);
    if (UiRect* h = handle_.get()) h->anchorMin.x = h->anchorMax.x = t;
}

}  // namespace hv
