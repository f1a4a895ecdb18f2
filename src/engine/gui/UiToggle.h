#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/UiSelectable.h"

namespace hv {

/// An on/off control; a click flips it. Its graphic (a check mark) is enabled only while on.
class UiToggle : public UiSelectable {
public:
    std::vector<std::function<void(bool)>> onValueChanged;

    /// True when on.
    bool isOn() const { return isOn_; }
    /// Sets the state; handlers run when it changes.
    void setIsOn(bool on);
    /// As setIsOn, without running the handlers.
    void setIsOnWithoutNotify(bool on);
    /// The element shown while on (nullptr: none).
    void setGraphic(UiElement* graphic);
    /// The element shown while on, or nullptr.
    UiElement* graphic() const { return graphic_.get(); }

    /// Flips the state.
    void pointerClick() override { setIsOn(!isOn_); }

private:
    void syncGraphic();
    Ref<UiElement> graphic_;
    bool isOn_ = true;
};

}  // namespace hv
