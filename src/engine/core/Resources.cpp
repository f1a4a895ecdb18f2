/*
 * Maps paths to factories for templates and assets. Templates build new objects on each call,
 * while assets are made once and shared from cache_. startPreparing() can make AnyThread assets in
 * the background; their paths stay in pending_ until finishPreparing() moves the results into the
 * cache, and calls that need such a path finish the batch first.
 */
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

Resources::~Resources() {
    // Waits without get(), so a factory's exception is not rethrown out of the destructor.
    if (preparing_.valid()) preparing_.wait();
}

void Resources::registerAsset(std::string path, AssetFactory factory, AssetMaking making) {
    // A batch still making this path would otherwise put the old factory's asset into the cache
    // after the erase below.
    if (pending_.count(path)) finishPreparing();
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
    // Awakes wait until endBuild, when the factory has finished the whole object tree.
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

bool Resources::isMade(std::string_view path) const {
    const std::string key(path);
    // A pending path counts as made even while its factory is still running.
    return cache_.count(key) != 0 || pending_.count(key) != 0;
}

void Resources::clearCache() {
    // Finishing first keeps a running batch from refilling the cache after it was cleared.
    finishPreparing();
    cache_.clear();
}

std::shared_ptr<Asset> Resources::loadAsset(std::string_view path) {
    std::string key(path);
    // Waits for the whole batch, not just this asset, and can throw an exception from any factory
    // in it.
    if (pending_.count(key)) finishPreparing();
    if (auto c = cache_.find(key); c != cache_.end()) return c->second;
    auto it = assets_.find(key);
    if (it == assets_.end()) return nullptr;
    auto asset = it->second.make();
    // A null result is cached as well, so the factory is not asked again until the cache is
    // cleared or the path is registered anew.
    cache_[key] = asset;
    return asset;
}

/// The factories startPreparing hands its workers, copied so that the registry may change
/// meanwhile, and what they made.
struct Resources::Batch {
    // The three lists run in parallel: makers[i] makes the asset for paths[i] and its result lands
    // in made[i].
    std::vector<std::string> paths;
    std::vector<AssetFactory> makers;
    std::vector<std::shared_ptr<Asset>> made;
};

size_t Resources::startPreparing() {
    finishPreparing();
    auto batch = std::make_shared<Batch>();
    for (const auto& [path, entry] : assets_)
        if (entry.making == AssetMaking::AnyThread && !cache_.count(path)) {
            batch->paths.push_back(path);
            batch->makers.push_back(entry.make);
        }
    if (batch->paths.empty()) return 0;
    // Sized before the workers start, so each job writes only its own element and the vector never
    // reallocates under them.
    batch->made.resize(batch->paths.size());
    pending_.insert(batch->paths.begin(), batch->paths.end());
    batch_ = batch;
    // The workers touch the batch alone; the registry is read and written on this thread.
    preparing_ = std::async(std::launch::async, [batch] {
        parallelFor(static_cast<int>(batch->makers.size()), [&](int i) {
            batch->made[static_cast<size_t>(i)] = batch->makers[static_cast<size_t>(i)]();
        });
    });
    return batch->paths.size();
}

void Resources::finishPreparing() {
    if (!preparing_.valid()) return;
    // The members are emptied before get() can throw, so a failed batch leaves no pending paths
    // behind. None of its results reach the cache then, and loadAsset makes those assets on
    // demand.
    std::future<void> running = std::move(preparing_);
    std::shared_ptr<Batch> batch = std::move(batch_);
    pending_.clear();
    running.get();  // a factory's exception comes out here, on the loading thread
    for (size_t i = 0; i < batch->paths.size(); ++i)
        cache_.emplace(batch->paths[i], std::move(batch->made[i]));
}

size_t Resources::prepareAll() {
    // The count covers only assets not yet cached, so a second call in a row normally returns 0.
    const size_t started = startPreparing();
    finishPreparing();
    return started;
}

}  // namespace hv
