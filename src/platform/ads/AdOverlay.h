#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ads/AdScrollText.h"

namespace hv {
class GameObject;
class UiText;
}  // namespace hv

namespace ads {

class AdService;

/// The service's own pages on a retained canvas drawn above everything else: the rewarded
/// video countdown, the privacy policy, the message dialog and the rating prompt. Lives on a
/// root object "AdServiceOverlay" kept across scene loads; the service builds it on first need
/// and tells it what to show. Its frame update plays the video on unscaled time.
class AdOverlay : public hv::Component {
public:
    /// Builds the overlay object for `service` and returns its component.
    static AdOverlay* create(AdService& service);

    /// Shows exactly the pages the service has open, with their current texts.
    void sync(const AdService& service);

    /// The privacy page's text window (for paging buttons and tests).
    AdScrollText* privacyText() const { return privacyText_.get(); }

    void update() override;

private:
    void build();
    void refreshCountdown(const AdService& service);

    hv::Ref<hv::GameObject> video_, privacy_, message_, rating_;
    hv::Ref<hv::UiText> countdown_, messageText_;
    hv::Ref<AdScrollText> privacyText_;
    hv::Ref<hv::UiText> privacyPage_;
    int shownSeconds_ = -1;
};

}  // namespace ads
