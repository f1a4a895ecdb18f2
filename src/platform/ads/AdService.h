#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSettings.h"

namespace hv {
class Engine;
}

namespace ads {

class AdOverlay;

/// Stand-in for the publisher's advertising service: one per engine context, owned by the
/// engine as a subsystem. It shows no real advertisements; it records every request (one log
/// line each, and a list that tests read), keeps the banner state, delivers the remote switches
/// and ad states of its settings, and shows its own pages on a retained overlay above the game:
/// a skippable "视频" countdown for rewarded videos, the privacy policy, a message dialog and
/// the rating prompt. All calls are for the main thread; none of them throws.
class AdService : public hv::Subsystem {
public:
    AdService() = default;
    ~AdService() override;

    /// Adds the service to `engine` once; later calls return the same one. Call outside the
    /// frame phases (start-up, option parsing).
    static AdService& install(hv::Engine& engine);
    /// The current engine's service, or nullptr (no engine, or not installed).
    static AdService* find();

    // --- Requests (each recorded and logged) ---

    /// Starts the service (the main menu does this).
    void start();
    bool started() const { return started_; }
    /// Asks for an interstitial at `placement` after `delaySeconds`; the stand-in has none to
    /// show, so only the record remains.
    void showInterstitial(int placement, float delaySeconds);
    /// Plays a rewarded video for `placement`. `onReward` runs once, only when the video has
    /// played to its end; skipping it, a scene change or a second request while one plays runs
    /// nothing (the second request is declined and recorded as such).
    void showRewardedVideo(int placement, std::function<void()> onReward);
    void showBanner();
    void closeBanner();
    /// Opens the scrollable privacy-policy page.
    void openPrivacyPolicy();
    /// Shows the message dialog with `text` (replacing one already open).
    void showMessage(const std::string& text);
    /// A numbered command. "907" (the player rated the game) makes the service report the
    /// rating reward at once; the others are only recorded.
    void sendCommand(std::string_view number);
    /// The rating prompt: shown only while switch 310 is on, not yet shown in this scene, and
    /// while the preference "HaveClickHaoPing" is 0. The record's detail says which.
    void showRatingPrompt();

    // --- Reads (not recorded) ---

    /// Remote switch 301, 302 or 310; any other number reads as off.
    bool remoteSwitch(int number) const;
    /// The elements of ad state `number` ("400", "902"); empty when unknown.
    std::vector<std::string> adState(std::string_view number) const;
    /// True when the first element of ad state `number` is "1".
    bool adStateOn(std::string_view number) const;
    const std::string& noticeText() const { return settings_.notice; }

    // --- The service's own pages ---

    bool bannerVisible() const { return bannerVisible_; }
    bool videoPlaying() const { return videoPlaying_; }
    int videoPlacement() const { return videoPlacement_; }
    /// Real seconds left of the playing video (0 when none plays).
    float videoSecondsLeft() const { return videoPlaying_ ? videoLeft_ : 0.f; }
    /// Closes the video before its end: no reward.
    void skipVideo();
    /// Advances the playing video by `realSeconds`; at its end it closes and the reward runs.
    /// The overlay calls this every frame with the unscaled frame time (videos play on while
    /// the game is paused).
    void advanceVideo(float realSeconds);
    bool privacyPolicyOpen() const { return privacyOpen_; }
    void closePrivacyPolicy();
    bool messageOpen() const { return messageOpen_; }
    const std::string& messageText() const { return messageText_; }
    void closeMessage();
    bool ratingPromptVisible() const { return ratingVisible_; }
    /// The prompt's rate button: writes "HaveClickHaoPing" = 1, sends "907"; the reward then
    /// shows "好评成功，奖励已下发", writes "iap-car9" = 1, saves and hides the page.
    void answerRatingPrompt();
    /// The prompt's "later" button: hides the page, writes nothing.
    void dismissRatingPrompt();

    // --- Settings and records ---

    AdSettings& settings() { return settings_; }
    const AdSettings& settings() const { return settings_; }
    /// One setting by key (see AdSettings::apply).
    bool applySetting(const std::string& key, const std::string& value, std::string& error);
    void setRemoteSwitch(int number, bool on);
    void setAdState(const std::string& number, std::vector<std::string> elements);

    const std::vector<AdRequest>& requests() const { return requests_; }
    /// Requests of `kind`, at `placement` when it is not negative.
    int count(RequestKind kind, int placement = -1) const;
    /// Placements of the requests of `kind`, in request order.
    std::vector<int> placements(RequestKind kind) const;
    void clearRequests() { requests_.clear(); }

    /// A new scene starts: the rating prompt may show again, and a video still playing is
    /// dropped without reward (its action belongs to the old scene).
    void sceneUnloaded() override;

private:
    void record(RequestKind kind, int placement, std::string detail);
    void grantRatingReward();
    void finishVideo(bool watched);
    /// Brings the overlay in line with the pages' state (creating it when a page is open).
    void syncOverlay();

    AdSettings settings_;
    std::vector<AdRequest> requests_;
    std::function<void()> videoReward_;
    std::string messageText_;
    hv::Ref<AdOverlay> overlay_;
    float videoLeft_ = 0;
    int videoPlacement_ = 0;
    bool started_ = false;
    bool bannerVisible_ = false;
    bool videoPlaying_ = false;
    bool privacyOpen_ = false;
    bool messageOpen_ = false;
    bool ratingVisible_ = false;
    bool ratingShownThisScene_ = false;
};

/// The current engine's service, installed on first use (prefer installing at start-up).
AdService& service();

/// Command-line form "KEY=VALUE" of one setting (the --ads option). False with a one-line
/// `error` for a malformed argument or a rejected setting. Needs an engine context.
bool applyOption(const std::string& keyEqualsValue, std::string& error);

}  // namespace ads
