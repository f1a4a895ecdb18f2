#pragma once

#include <cstdint>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

/// A background scene load. Progress climbs to 0.9 over a few frames and stays there until
/// activation is allowed; the scene then replaces the current one at the end of that frame.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

/// Registered scene builders and the pending load. Loads happen at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void()>;

    /// Registers (or replaces) a scene builder; names compare case-insensitively.
    void registerScene(std::string name, Builder builder);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;

    /// Queues a load of `name` for the end of this frame; false when no such scene exists.
    bool loadScene(std::string_view name);
    /// Starts a background load; nullptr when no such scene exists.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    /// The registered name of the scene shown now ("" before the first load).
    const std::string& activeSceneName() const { return active_; }

    /// Engine side: advances background loads once per frame.
    void advanceAsync();
    /// Engine side: the builder due at the end of this frame (and forgets it), or nullptr.
    const Builder* takePending(std::string& nameOut);
    void setActive(std::string name) {
        active_ = std::move(name);
        ++loads_;
    }
    /// Scenes loaded so far (a reload of the same scene counts).
    uint64_t loads() const { return loads_; }

    /// Progress added per frame to a background load.
    static constexpr float kAsyncStep = 0.25f;

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    const Entry* lookup(std::string_view name) const;

    std::vector<Entry> scenes_;
    const Entry* pending_ = nullptr;
    const Entry* asyncEntry_ = nullptr;
    std::shared_ptr<AsyncOperation> async_;
    std::string active_;
    uint64_t loads_ = 0;
};

}  // namespace hv
