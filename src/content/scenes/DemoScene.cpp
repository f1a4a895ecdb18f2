#include "content/scenes/DemoScene.h"

#include "engine/core/Api.h"

namespace content {

namespace {
/// Turns its object about +Y at a steady rate.
class Spinner : public hv::Component {
public:
    float degreesPerSecond = 45;
    void update() override {
        transform().rotate(hv::Vector3{0, degreesPerSecond * hv::Time::deltaTime(), 0});
    }
};
}  // namespace

void registerDemoScene(hv::Engine& engine) {
    engine.scenes().registerScene("Demo", [] {
        hv::GameObject* camera = hv::createObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().setPosition({0, 3, -8});
        camera->transform().lookAt({0, 0.5f, 0});
        hv::createObject("Ground")->transform().setLocalScale({20, 0.1f, 20});
        hv::GameObject* box = hv::createObject("Box");
        box->transform().setPosition({0, 1, 0});
        box->addComponent<Spinner>();
    });
}

}  // namespace content
