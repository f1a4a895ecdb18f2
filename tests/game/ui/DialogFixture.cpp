/*
 * Builds the scene that the dialog tests share and finds objects in it by name. SetUp() creates
 * the recording managers and the driving controls first, then the dialog canvas, and runs one
 * frame so that every test starts with the dialogs put away. The typed accessors go through obj()
 * or the canvas itself, so they need SetUp() to have run.
 */
#include "DialogFixture.h"

#include "content/ui/DialogCanvas.h"
#include "game/ui/LoadingMissionGui.h"
#include "game/ui/LostGui.h"
#include "game/ui/ManageDialog.h"
#include "game/ui/PauseGui.h"
#include "game/ui/WinGui.h"

namespace game::test {

void DialogTest::SetUp() {
    UiTest::SetUp();
    missions = hv::createObject("Missions")->addComponent<RecordingMissions>();
    quality = hv::createObject("Fps")->addComponent<RecordingQuality>();
    allControls = hv::createObject("AllControls");
    steerPad = hv::createObject("SteerPad", &allControls->transform());
    rightPad = hv::createObject("RightPad", &allControls->transform());
    canvas_ = content::buildDialogCanvas();
    h.step();  // the dialogs put themselves away before the first frame
}

// The canvas is answered directly because find() looks below it. Objects under the canvas win over
// others of the same name; the world's list is searched last, skipping destroyed ones, and null
// means no match.
hv::GameObject* DialogTest::obj(const char* name) const {
    if (std::string(name) == "Canvas") return canvas_;
    hv::Transform* t = canvas_->transform().find(name);
    if (t) return &t->gameObject();
    for (const auto& o : hv::Engine::get().world().objects())
        if (!o->isDestroyed() && o->name == name) return o.get();
    return nullptr;
}

std::vector<std::string> DialogTest::openPanels() const {
    std::vector<std::string> out;
    for (const char* p : {"LoadingMissionBox", "PauseBox", "WinBox", "LostBox", "ZhuangCheBox"})
        if (visible(p)) out.push_back(p);
    return out;
}

ManageDialog& DialogTest::dialogs() const {
    return *canvas_->getComponent<ManageDialog>();
}
LoadingMissionGui& DialogTest::loading() const {
    return *obj("LoadingMissionBox")->getComponent<LoadingMissionGui>();
}
WinGui& DialogTest::win() const {
    return *obj("WinBox")->getComponent<WinGui>();
}
LostGui& DialogTest::lost() const {
    return *obj("LostBox")->getComponent<LostGui>();
}
PauseGui& DialogTest::pause() const {
    return *obj("PauseBox")->getComponent<PauseGui>();
}

}  // namespace game::test
