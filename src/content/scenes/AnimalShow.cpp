/*
 * Builds a scene that shows animal animations side by side, laid out from a table. The scene's
 * builder sets up the camera, the sun and the meadow, then walks the table: each entry becomes a
 * row in depth and each of its clip names one animal in that row, already playing. Positions
 * follow from the table's sizes, so a new clip or species needs only a new entry there.
 */
#include "content/scenes/AnimalShow.h"

#include <string>
#include <vector>

#include "content/art/AnimalModels.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Api.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using hv::GameObject;
using hv::Vector3;

// The clip names must match animation states of the model that `art::buildAnimal` makes for
// `kind`, since they are looked up by name.
struct Row {
    art::Animal kind;
    float scale;
    std::vector<const char*> clips;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {art::Animal::Boar, 1, {"idle1", "walk", "run", "death"}},
        {art::Animal::Wolf, 1, {"idleLookAround", "walk", "run", "standBite", "death"}},
        {art::Animal::Sheep, 1, {"idle1", "walk", "run", "death"}},
        {art::Animal::Bird, 2.5f, {"idle1", "idle2", "idle3", "goToFly", "fly", "landing"}},
    };
    return table;
}

void meadow() {
    GameObject* g = hv::createObject("Meadow");
    g->addComponent<hv::MeshFilter>()->mesh = hv::MeshBuilder::plane({80, 80});
    auto m = std::make_shared<hv::Material>("AnimalShowMeadow");
    m->setColor({0.4f, 0.58f, 0.28f, 1});
    g->addComponent<hv::MeshRenderer>()->setSharedMaterial(m);
}

}  // namespace

void registerAnimalShow(hv::Engine& engine) {
    engine.scenes().registerScene("Animals", [] {
        GameObject* cam = hv::createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 3.6f, -6.2f});
        cam->transform().lookAt({0, 0.6f, 2.6f});
        cam->addComponent<hv::Camera>()->farClipPlane = 300;
        cam->addComponent<hv::AudioListener>();
        GameObject* sun = hv::createObject("Sun");
        sun->transform().setEulerAngles({42, 25, 0});
        sun->addComponent<hv::Light>()->intensity = 1.1f;
        meadow();
        float z = 0;
        for (const Row& row : rows()) {
            const float step = 1.9f;
            // Centres the row on x = 0: four clips start at -1.9 * 3 / 2 = -2.85 and end at 2.85,
            // six run from -4.75 to 4.75.
            float x = -step * static_cast<float>(row.clips.size() - 1) / 2;
            for (const char* clip : row.clips) {
                GameObject* g = hv::createObject(std::string("Animal-") + clip);
                g->transform().setPosition({x, 0, z});
                // Three-quarter view, head toward the camera's right.
                g->transform().setRotation(hv::Quaternion::euler(0, 240, 0));
                hv::Animation* anim = art::buildAnimal(*g, row.kind, row.scale);
                // A name without a state leaves the clip null instead of reading through a null
                // state. Setting the default clip as well keeps automatic playing on the same clip
                // as the explicit `play` below.
                anim->clip = anim->state(clip) ? anim->state(clip)->clip : nullptr;
                anim->playAutomatically = true;
                anim->play(clip);
                x += step;
            }
            // Rows recede from the camera, at z = 0, 2.6, 5.2 and 7.8; the camera aims at the
            // second.
            z += 2.6f;
        }
    });
}

}  // namespace content
