/*
 * Routes three requests through one step that shows the model, the image or neither.
 */
#include "game/world/BillboardOne.h"

namespace game {

void BillboardOne::SetMESH() {
    apply(Mesh, true, false);
}
void BillboardOne::SetBB() {
    apply(Billboard, false, true);
}
void BillboardOne::SetNO() {
    apply(Hidden, false, false);
}

void BillboardOne::apply(State s, bool mesh, bool billboard) {
    if (state_ == s) return;
    // State and count change even when an object is missing.
    state_ = s;
    ++switches_;
    if (hv::GameObject* m = theMesh.get()) m->setActive(mesh);
    if (hv::GameObject* b = theBB.get()) b->setActive(billboard);
}

}  // namespace game
