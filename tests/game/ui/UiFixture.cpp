/*
 * Builds the world that the HUD and dialog tests run in and offers ways to read and click it.
 * SetUp installs the systems and loads the skin before it creates the HUD component on the camera.
 * The helpers then read the last frame's texts, replace the current mission or send a pointer
 * click.
 */
#include "UiFixture.h"

#include "engine/gui/GuiSkin.h"
#include "engine/gui/UiButton.h"
#include "game/core/Config.h"
#include "game/missions/InitMissions.h"
#include "game/ui/Write.h"

namespace game::test {

void UiTest::SetUp() {
    GameTest::SetUp();
    hv::GuiSystem::install(engine(), hv::test::installedFonts());
    ads::AdService::install(engine());
    InitMissions::setAllMissions();
    Config::guiskin = engine().resources().load<hv::GuiSkin>("MainGui");
    Config::showGUI = true;
    player_ = hv::createObject("Player");
    hv::GameObject* cam = hv::createObject("Main Camera");
    hud_ = cam->addComponent<Write>();
}

std::optional<hv::GuiText> UiTest::drawn(const std::string& text) const {
    for (hv::GuiText& t : texts())
        if (t.text == text) return t;
    return std::nullopt;
}

OneMission& UiTest::useMission(int type, float opt1, float opt2) {
    OneMission m;
    // This Id gives the key "mission_7" under which the win tests look for the rating.
    m.Id = 7;
    m.Type = type;
    m.opt1 = opt1;
    m.opt2 = opt2;
    Config::currentMISSION = m;
    // Returns the record held by Config, not the local one, so a caller's later edits reach the
    // current mission.
    return *Config::currentMISSION;
}

bool UiTest::click(const std::string& root, const std::string& path) {
    hv::GameObject* r = hv::GameObject::find(root);
    if (!r) return false;
    hv::Transform* t = r->transform().find(path);
    if (!t || !t->gameObject().activeInHierarchy()) return false;
    auto* b = t->gameObject().getComponent<hv::UiButton>();
    if (!b) return false;
    // Brings the rectangles up to date before the centre is taken, as objects may have just been
    // shown.
    gui().layoutNow();
    return gui().clickAt(b->screenRect().center());
}

}  // namespace game::test
