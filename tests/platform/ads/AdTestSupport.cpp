/*
 * Finds a button below the overlay by path and clicks its centre through the GUI.
 */
#include "AdTestSupport.h"

#include "engine/gui/UiButton.h"

namespace ads::test {

bool AdTest::click(const std::string& path) {
    hv::GameObject* root = hv::GameObject::find("AdServiceOverlay");
    if (!root) return false;
    hv::Transform* t = root->transform().find(path);
    if (!t || !t->gameObject().activeInHierarchy()) return false;
    auto* b = t->gameObject().getComponent<hv::UiButton>();
    if (!b) return false;
    // Without a fresh layout, the rectangle could still be an old one.
    gui().layoutNow();
    return gui().clickAt(b->screenRect().center());
}

}  // namespace ads::test
