#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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

/// Templates (factories that build an object tree) and assets, by resource path
/// ("car/Car1", "mission/M4-prefab", "img/fleche", "MainGui").
class Resources {
public:
    using TemplateFactory = std::function<GameObject*()>;
    using AssetFactory = std::function<std::shared_ptr<Asset>()>;

    void registerTemplate(std::string path, TemplateFactory factory);
    void registerAsset(std::string path, AssetFactory factory);
    bool hasTemplate(std::string_view path) const;
    bool hasAsset(std::string_view path) const;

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
    /// Drops cached assets (scene unload keeps them; tests may want fresh ones).
    void clearCache() { cache_.clear(); }

private:
    std::unordered_map<std::string, TemplateFactory> templates_;
    std::unordered_map<std::string, AssetFactory> assets_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
};

}  // namespace hv
