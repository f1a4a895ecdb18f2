#include "engine/core/Resources.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParallelFor.h"
#include "engine/core/World.h"

namespace hv {

void Resources::registerTemplate(std::string path, TemplateFactory factory) {
    templates_[std::move(path)] = std::move(factory);
}

void Resources::registerAsset(std::string path, AssetFactory factory, AssetMaking making) {
    cache_.erase(path);
    assets_[std::move(path)] = {std::move(factory), making};
}

void Resources::registerMissing(std::initializer_list<std::pair<const char*, AssetFactory>> recipes,
                                AssetMaking making) {
    for (const auto& [path, make] : recipes)
        if (!hasAsset(path)) registerAsset(path, make, making);
}

bool Resources::hasTemplate(std::string_view path) const {
    return templates_.count(std::string(path)) != 0;
}

bool Resources::hasAsset(std::string_view path) const {
    return assets_.count(std::string(path)) != 0;
}

GameObject* Resources::instantiate(std::string_view path) {
    auto it = templates_.find(std::string(path));
    if (it == templates_.end()) return nullptr;
    World& world = Engine::get().world();
    world.beginBuild();
    GameObject* root = it->second();
    world.endBuild();
    return root;
}

GameObject* Resources::instantiate(std::string_view path, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent) {
    auto it = templates_.find(std::string(path));
    if (it == templates_.end()) return nullptr;
    World& world = Engine::get().world();
    world.beginBuild();
    GameObject* root = it->second();
    if (root) {
        // Placed before anything awakes, so awake() sees the final pose.
        if (parent) root->transform().setParent(parent, false);
        root->transform().setPositionAndRotation(position, rotation);
    }
    world.endBuild();
    return root;
}

std::shared_ptr<Asset> Resources::loadAsset(std::string_view path) {
    std::string key(path);
    if (auto c = cache_.find(key); c != cache_.end()) return c->second;
    auto it = assets_.find(key);
    if (it == assets_.end()) return nullptr;
    auto asset = it->second.make();
    cache_[key] = asset;
    return asset;
}

size_t Resources::prepareAll() {
    // Picked and stored here on the calling thread: the workers only run the factories.
    std::vector<std::pair<const std::string*, const AssetFactory*>> todo;
    for (const auto& [path, entry] : assets_)
        if (entry.making == AssetMaking::AnyThread && !cache_.count(path))
            todo.emplace_back(&path, &entry.make);
    std::vector<std::shared_ptr<Asset>> made(todo.size());
    parallelFor(static_cast<int>(todo.size()), [&](int i) {
        made[static_cast<size_t>(i)] = (*todo[static_cast<size_t>(i)].second)();
    });
    for (size_t i = 0; i < todo.size(); ++i)
        cache_[*todo[i].first] = std::move(made[i]);
    return todo.size();
}

}  // namespace hv
