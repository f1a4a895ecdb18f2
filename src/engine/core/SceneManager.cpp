/*
 * Turns scene load requests into one pending entry that is collected when the switch is due. A
 * direct load sets that entry at once, while a background load reaches it through advanceAsync
 * after its progress has climbed and activation is allowed. takePending hands out the builder and
 * clears the request, so a newer direct load replaces one still waiting.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/Names.h"

#include <algorithm>
#include <cctype>

namespace hv {

const SceneManager::Entry* SceneManager::lookup(std::string_view name) const {
    for (const auto& e : scenes_)
        if (equalsIgnoreCase(e.name, name)) return &e;
    return nullptr;
}

void SceneManager::registerScene(std::string name, Builder builder) {
    for (auto& e : scenes_) {
        if (equalsIgnoreCase(e.name, name)) {
            e.builder = std::move(builder);
            return;
        }
    }
    // Entries are referenced by pointer while a load is pending: register before loading.
    scenes_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::hasScene(std::string_view name) const {
    return lookup(name) != nullptr;
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& e : scenes_)
        out.push_back(e.name);
    return out;
}

bool SceneManager::loadScene(std::string_view name) {
    const Entry* e = lookup(name);
    if (!e) return false;
    pending_ = e;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    const Entry* e = lookup(name);
    if (!e) return nullptr;
    async_ = std::make_shared<AsyncOperation>();
    asyncEntry_ = e;
    return async_;
}

void SceneManager::advanceAsync() {
    if (!async_) return;
    // With a step of 0.25 the values run 0.25, 0.5, 0.75, 0.9, so activation is possible from the
    // fourth call.
    async_->progress = std::min(0.9f, async_->progress + kAsyncStep);
    if (async_->progress >= 0.9f && async_->allowSceneActivation && !pending_) {
        pending_ = asyncEntry_;
    }
}

const SceneManager::Builder* SceneManager::takePending(std::string& nameOut) {
    if (!pending_) return nullptr;
    const Entry* e = pending_;
    pending_ = nullptr;
    // A direct load of the same scene completes the background one too, if activation is allowed,
    // so it is not built twice.
    if (async_ && asyncEntry_ == e && async_->allowSceneActivation) {
        async_->progress = 1;
        async_->isDone = true;
        async_.reset();
        asyncEntry_ = nullptr;
    }
    nameOut = e->name;
    return &e->builder;
}

}  // namespace hv
