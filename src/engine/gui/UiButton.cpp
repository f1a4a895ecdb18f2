#include "engine/gui/UiButton.h"

namespace hv {

void UiButton::click() {
    // A handler may add or clear handlers: run those present at the click, each by copy.
    size_t n = onClick.size();
    for (size_t i = 0; i < n && i < onClick.size(); ++i) {
        std::function<void()> fn = onClick[i];
        if (fn) fn();
    }
}

}  // namespace hv
