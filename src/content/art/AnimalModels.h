#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/AnimationClip.h"

namespace hv {
class Animation;
class Engine;
class Material;
class Mesh;
}  // namespace hv

namespace content::art {

/// The animals of the animal missions.
enum class Animal { Boar, Wolf, Sheep, Bird, Count };

/// One rigid part of an animal: its mesh, hung at `pivot` (local to its parent part) so that
/// the clips turn it about the joint.
struct AnimalPart {
    std::string path;  ///< below the animal's object: "Body", "Body/Head", "Body/LegFL", …
    hv::Vector3 pivot;
    std::shared_ptr<hv::Mesh> mesh;
};

/// A species: parts and named clips, made once per engine context and shared by every animal.
struct AnimalKind {
    std::vector<AnimalPart> parts;
    std::vector<std::shared_ptr<hv::AnimationClip>> clips;
    /// The body's box for its collider, around the animal's origin (which is on the ground).
    hv::Vector3 bodySize, bodyCentre;
};

/// All species with their shared material (the asset "art/animals").
struct AnimalArt : hv::Asset {
    AnimalArt();
    const AnimalKind& kind(Animal a) const { return kinds[static_cast<size_t>(a)]; }

    AnimalKind kinds[static_cast<size_t>(Animal::Count)];
    std::shared_ptr<hv::Material> material;  ///< white: the parts show their vertex colours

    static constexpr const char* kAssetPath = "art/animals";
};

// Clips by species (looping unless said otherwise):
//   boar  "idle1", "walk", "run", "death" (once, stays down)
//   wolf  "idleLookAround", "walk", "run", "standBite", "death"
//   sheep "idle1", "walk", "run", "death"
//   bird  "idle1", "idle2" (pecks), "idle3" (shakes its wings), "goToFly", "fly", "landing"

/// Gives `root` (an animal's object, standing on the ground, facing +z) the species' parts
/// and an Animation with its clips, none playing. `scale` sizes the whole model.
hv::Animation* buildAnimal(hv::GameObject& root, Animal kind, float scale = 1);

/// Registers "art/animals" and the animals' sounds.
void registerAnimalArt(hv::Engine& engine);

}  // namespace content::art
