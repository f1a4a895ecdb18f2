#pragma once

#include <functional>
#include <vector>

#include "engine/gui/UiSelectable.h"

namespace hv {

/// A clickable area; its handlers run in order on each click.
class UiButton : public UiSelectable {
public:
    std::vector<std::function<void()>> onClick;

    /// Runs the handlers as a click would (handlers added meanwhile wait for the next click).
    void click();
    /// Runs the handlers.
    void pointerClick() override { click(); }
};

}  // namespace hv
