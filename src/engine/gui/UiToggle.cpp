/*
 * Holds an on/off state and mirrors it in the enabled flag of an attached graphic.
 */
#include "engine/gui/UiToggle.h"

namespace hv {

void UiToggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    size_t n = onValueChanged.size();
    // Handlers may edit the list meanwhile: those appended wait for the next change, and removals
    // end the loop early.
    for (size_t i = 0; i < n && i < onValueChanged.size(); ++i) {
        std::function<void(bool)> fn = onValueChanged[i];
        if (fn) fn(isOn_);
    }
}

void UiToggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    syncGraphic();
}

void UiToggle::setGraphic(UiElement* graphic) {
    graphic_ = graphic;
    syncGraphic();
}

void UiToggle::syncGraphic() {
    if (UiElement* g = graphic_.get()) g->setEnabled(isOn_);
}

}  // namespace hv
