/*
 * Keeps both beacons and the siren in step through one helper, with isActive as the remembered
 * state. At start the scene's state goes through SetForceGyro, so that the button picture agrees
 * with it.
 */
#include "game/player/GyroManage.h"

#include "engine/core/GameObject.h"

namespace game {

void GyroManage::awake() {
    if (hv::GameObject* gui = hv::GameObject::find("GuiControl"))
        myGui = gui->getComponent<BeaconButtonView>();
}

void GyroManage::start() {
    SetForceGyro(isActive);
}

void GyroManage::SetForceGyro(bool onoff) {
    // Inverted because the button view takes true for its "off" picture.
    if (BeaconButtonView* gui = myGui.get()) gui->RefreshBreakTexture(!onoff);
    apply(onoff);
    isActive = onoff;
}

bool GyroManage::SetGyro() {
    apply(!isActive);
    isActive = !isActive;
    return isActive;
}

void GyroManage::apply(bool onoff) {
    if (Gyrophare* g = gyro1.get()) g->SetActive(onoff);
    if (Gyrophare* g = gyro2.get()) g->SetActive(onoff);
    if (Siren* s = audioSiren.get()) {
        if (onoff)
            s->Play();
        else
            s->Stop();
    }
}

}  // namespace game
