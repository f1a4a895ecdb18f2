#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class UiText;
}

namespace game {

/// A short message shown for four seconds. Registers itself as Config::myToast when created, so
/// any component reaches it through that field; hidden until a message comes.
class Toast : public hv::Component {
public:
    float count = 0;                ///< seconds the message stays up
    hv::Ref<hv::UiText> toastText;  ///< the text among the toast's children

    static constexpr float kShowSeconds = 4;

    /// Shows `msg` for four seconds, replacing a message already up and restarting its time.
    void showToast(const std::string& msg);

    void awake() override;
    void update() override;
};

}  // namespace game
