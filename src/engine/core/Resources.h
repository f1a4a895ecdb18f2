#pragma once

#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace hv {

class GameObject;
class Transform;

/// Base of loadable assets (textures, skins, clips). Shared and cached by path.
class Asset {
public:
    virtual ~Asset() = default;
};

/// Where an asset's factory may run. Most read the engine (the skin, the world) and run on the
/// main thread when first loaded. A synthesised sound or a painted picture reads nothing but
/// its own inputs, so it may also be made on a worker thread beside others (startPreparing).
enum class AssetMaking { MainThread, AnyThread };

/// Templates (factories that build an object tree) and assets, by resource path
/// ("car/Car1", "mission/M4-prefab", "img/fleche", "MainGui").
class Resources {
public:
    using TemplateFactory = std::function<GameObject*()>;
    using AssetFactory = std::function<std::shared_ptr<Asset>()>;

    Resources() = default;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    /// Waits for assets still being made.
    ~Resources();

    void registerTemplate(std::string path, TemplateFactory factory);
    /// Registers (or replaces, dropping a cached one) the asset at `path`. An AnyThread factory
    /// must touch no engine state, no global and nothing shared with another factory.
    void registerAsset(std::string path, AssetFactory factory,
                       AssetMaking making = AssetMaking::MainThread);
    /// Registers each (path, factory) of `recipes` whose path has none yet.
    void registerMissing(std::initializer_list<std::pair<const char*, AssetFactory>> recipes,
                         AssetMaking making);
    bool hasTemplate(std::string_view path) const;
    bool hasAsset(std::string_view path) const;
    /// Whether the asset at `path` has been made (and is kept) or is being made.
    bool isMade(std::string_view path) const;

    /// Builds the template: every component of an active template has awoken when this returns.
    /// nullptr for an unknown path.
    GameObject* instantiate(std::string_view path);
    GameObject* instantiate(std::string_view path, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    /// The asset at `path`, made once and then shared; nullptr when absent or of another type.
    template <class T>
    std::shared_ptr<T> load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(loadAsset(path));
    }
    std::shared_ptr<Asset> loadAsset(std::string_view path);
    /// Starts making every AnyThread asset not made yet, several at once on worker threads, and
    /// returns at once: the caller goes on with other work (and other assets) meanwhile. The
    /// first load() of one of them waits until all are made, then hands out the same asset
    /// load() would have made. Main thread only. Returns how many it started.
    size_t startPreparing();
    /// startPreparing, then waits for them. Returns how many it made.
    size_t prepareAll();
    /// Drops cached assets (scene unload keeps them; tests may want fresh ones).
    void clearCache();

private:
    std::unordered_map<std::string, TemplateFactory> templates_;
    struct AssetEntry {
        AssetFactory make;
        AssetMaking making = AssetMaking::MainThread;
    };
    std::unordered_map<std::string, AssetEntry> assets_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;

    /// Keeps what startPreparing's workers made once they are done.
    void finishPreparing();
    struct Batch;
    std::shared_ptr<Batch> batch_;
    std::future<void> preparing_;
    std::unordered_set<std::string> pending_;
};

}  // namespace hv
