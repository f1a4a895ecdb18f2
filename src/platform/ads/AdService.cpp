/*
 * Records advertising requests, holds the state of the banner, video, message, privacy and rating
 * pages, and mirrors that state onto an overlay. Methods that open or close an overlay page change
 * their flags first and then call syncOverlay, which creates the overlay on first need and has it
 * read the flags back. The overlay in turn feeds frame time into advanceVideo, which ends the
 * video through finishVideo and runs the reward. The rating flow passes through sendCommand, so
 * its reward depends on the prompt still being marked visible at that point.
 */
#include "platform/ads/AdService.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "platform/ads/AdOverlay.h"

namespace ads {

namespace {

// Preference keys of the rating page (the game's key table lists them as the prompt's).
constexpr const char* kRatedKey = "HaveClickHaoPing";
constexpr const char* kRewardCarKey = "iap-car9";

std::string number(float f) {
    return hv::JsonWriter::number(f);
}

}  // namespace

const char* kindName(RequestKind kind) {
    switch (kind) {
        case RequestKind::Start:
            return "start";
        case RequestKind::Interstitial:
            return "interstitial";
        case RequestKind::RewardedVideo:
            return "rewarded-video";
        case RequestKind::BannerShow:
            return "banner-show";
        case RequestKind::BannerClose:
            return "banner-close";
        case RequestKind::PrivacyPolicy:
            return "privacy-policy";
        case RequestKind::Message:
            return "message";
        case RequestKind::Command:
            return "command";
        case RequestKind::RatingPrompt:
            return "rating-prompt";
    }
    return "unknown";
}

AdService::~AdService() = default;

AdService& AdService::install(hv::Engine& engine) {
    // Looking for an existing instance first makes repeated calls harmless: the requests and
    // settings already collected are kept.
    if (AdService* s = engine.subsystem<AdService>()) return *s;
    return engine.addSubsystem(std::make_unique<AdService>());
}

// Checks that an engine exists before asking for it, so callers get nullptr during start-up or
// shutdown and must test for it.
AdService* AdService::find() {
    return hv::Engine::exists() ? hv::Engine::get().subsystem<AdService>() : nullptr;
}

AdService& service() {
    return AdService::install(hv::Engine::get());
}

bool applyOption(const std::string& keyEqualsValue, std::string& error) {
    size_t eq = keyEqualsValue.find('=');
    // A missing '=' and an empty key are both refused. The split is at the first '=', so "a=b=c"
    // gives key "a" and value "b=c", and an empty value is passed on for the setting itself to
    // judge.
    if (eq == std::string::npos || eq == 0) {
        error = "--ads expects KEY=VALUE, not '" + keyEqualsValue + "'";
        return false;
    }
    if (!hv::Engine::exists()) {
        error = "--ads needs a running engine";
        return false;
    }
    return service().applySetting(keyEqualsValue.substr(0, eq), keyEqualsValue.substr(eq + 1),
                                  error);
}

// Placement 0 and an empty detail are left out of the log line but still stored in the request.
// The line is built before `detail` is moved into the list.
void AdService::record(RequestKind kind, int placement, std::string detail) {
    std::string line = std::string("ads: ") + kindName(kind);
    if (placement != 0) line += " " + std::to_string(placement);
    if (!detail.empty()) line += " (" + detail + ")";
    hv::Log::info(line);
    requests_.push_back({kind, placement, std::move(detail)});
}

void AdService::start() {
    record(RequestKind::Start, 0, started_ ? "again" : "");
    started_ = true;
}

void AdService::showInterstitial(int placement, float delaySeconds) {
    record(RequestKind::Interstitial, placement, "delay " + number(delaySeconds) + " s");
}

void AdService::showRewardedVideo(int placement, std::function<void()> onReward) {
    // A second request must not replace the stored reward of the video that is playing, so it is
    // recorded and dropped along with its own callback.
    if (videoPlaying_) {
        record(RequestKind::RewardedVideo, placement, "declined: a video is playing");
        return;
    }
    record(RequestKind::RewardedVideo, placement, number(settings_.videoSeconds) + " s");
    videoPlaying_ = true;
    videoPlacement_ = placement;
    // The length is copied here, so a later change of the setting affects the next video and not
    // this one.
    videoLeft_ = settings_.videoSeconds;
    videoReward_ = std::move(onReward);
    syncOverlay();
}

void AdService::showBanner() {
    record(RequestKind::BannerShow, 0, "");
    bannerVisible_ = true;
}

void AdService::closeBanner() {
    record(RequestKind::BannerClose, 0, "");
    bannerVisible_ = false;
}

void AdService::openPrivacyPolicy() {
    record(RequestKind::PrivacyPolicy, 0, "");
    privacyOpen_ = true;
    syncOverlay();
}

void AdService::showMessage(const std::string& text) {
    record(RequestKind::Message, 0, text);
    messageText_ = text;
    messageOpen_ = true;
    syncOverlay();
}

// Parses the digits by hand for the record, then acts on the text itself. "90x" and an empty text
// are both recorded as 0 and unrecognised.
void AdService::sendCommand(std::string_view numberText) {
    int n = 0;
    for (char c : numberText) {
        if (c < '0' || c > '9') {
            n = 0;
            break;
        }
        n = n * 10 + (c - '0');
        // Stops long before int could overflow: n is at most 1000000 before another digit is
        // added, so it never exceeds 10000009.
        if (n > 1000000) break;
    }
    record(RequestKind::Command, n, n == 0 ? "unrecognised '" + std::string(numberText) + "'" : "");
    // The comparison is with the exact text, so "0907" is recorded as 907 but grants nothing.
    if (numberText == "907") grantRatingReward();
}

// The first reason that applies is the one recorded, and the request is recorded even when nothing
// is shown. Without an engine there are no preferences to read, so the rated check is passed over.
void AdService::showRatingPrompt() {
    std::string outcome;
    if (!settings_.switch310)
        outcome = "skipped: switch 310 off";
    else if (ratingShownThisScene_)
        outcome = "skipped: already shown in this scene";
    else if (hv::Engine::exists() && hv::Engine::get().prefs().getInt(kRatedKey, 0) != 0)
        outcome = "skipped: already rated";
    else
        outcome = "shown";
    record(RequestKind::RatingPrompt, 0, outcome);
    if (outcome != "shown") return;
    // Stays set after the prompt is closed, which limits it to one showing until sceneUnloaded
    // clears it.
    ratingShownThisScene_ = true;
    ratingVisible_ = true;
    syncOverlay();
}

bool AdService::remoteSwitch(int n) const {
    switch (n) {
        case 301:
            return settings_.switch301;
        case 302:
            return settings_.switch302;
        case 310:
            return settings_.switch310;
        default:
            return false;
    }
}

std::vector<std::string> AdService::adState(std::string_view n) const {
    auto it = settings_.states.find(n);
    return it == settings_.states.end() ? std::vector<std::string>{} : it->second;
}

// An unknown state, an empty list and a first element such as "true" all read as off.
bool AdService::adStateOn(std::string_view n) const {
    auto it = settings_.states.find(n);
    return it != settings_.states.end() && !it->second.empty() && it->second.front() == "1";
}

void AdService::skipVideo() {
    if (videoPlaying_) finishVideo(false);
}

void AdService::advanceVideo(float realSeconds) {
    // Zero or negative frame times are ignored, so they can neither extend a video nor end it.
    if (!videoPlaying_ || realSeconds <= 0) return;
    videoLeft_ -= realSeconds;
    if (videoLeft_ <= 0) finishVideo(true);
}

// Shared end of a watched and a skipped video. The playing flag is cleared and the overlay synced
// before the reward runs, so a reward that calls showRewardedVideo is accepted and not declined as
// a second request.
void AdService::finishVideo(bool watched) {
    hv::Log::info(std::string("ads: rewarded-video ") + std::to_string(videoPlacement_) +
                  (watched ? " watched" : " closed early"));
    videoPlaying_ = false;
    videoLeft_ = 0;
    // The action may start another video; take it out first.
    std::function<void()> reward = std::move(videoReward_);
    videoReward_ = nullptr;
    syncOverlay();
    if (watched && reward) reward();
}

void AdService::closePrivacyPolicy() {
    privacyOpen_ = false;
    syncOverlay();
}

void AdService::closeMessage() {
    messageOpen_ = false;
    syncOverlay();
}

// Stores the rated mark, which keeps later prompts from showing, and then takes the same route as
// an outside "907". The prompt stays marked visible here because grantRatingReward checks that
// flag.
void AdService::answerRatingPrompt() {
    if (!ratingVisible_) return;
    if (hv::Engine::exists()) {
        hv::PlayerPrefs& prefs = hv::Engine::get().prefs();
        prefs.setInt(kRatedKey, 1);
        prefs.save();
    }
    sendCommand("907");
}

void AdService::dismissRatingPrompt() {
    ratingVisible_ = false;
    syncOverlay();
}

void AdService::grantRatingReward() {
    // Only a rating made from the prompt is rewarded; a stray "907" is just recorded.
    if (!ratingVisible_) return;
    if (hv::Engine::exists()) {
        hv::PlayerPrefs& prefs = hv::Engine::get().prefs();
        prefs.setInt(kRewardCarKey, 1);
        prefs.save();
    }
    // Cleared before showMessage, whose sync then hides the prompt and opens the dialog in one
    // step. It also makes a second "907" grant nothing.
    ratingVisible_ = false;
    showMessage("好评成功，奖励已下发");
}

bool AdService::applySetting(const std::string& key, const std::string& value, std::string& error) {
    // On failure the error text comes from the settings object, and nothing is logged.
    if (!settings_.apply(key, value, error)) return false;
    hv::Log::info("ads: setting " + key + " = " + value);
    return true;
}

void AdService::setRemoteSwitch(int n, bool on) {
    // Unknown numbers are ignored here, matching remoteSwitch, which reads them as off.
    switch (n) {
        case 301:
            settings_.switch301 = on;
            break;
        case 302:
            settings_.switch302 = on;
            break;
        case 310:
            settings_.switch310 = on;
            break;
        default:
            break;
    }
}

void AdService::setAdState(const std::string& n, std::vector<std::string> elements) {
    settings_.states[n] = std::move(elements);
}

// A negative placement matches every placement, while 0 matches just the requests stored with 0.
int AdService::count(RequestKind kind, int placement) const {
    int n = 0;
    for (const AdRequest& r : requests_)
        if (r.kind == kind && (placement < 0 || r.placement == placement)) ++n;
    return n;
}

std::vector<int> AdService::placements(RequestKind kind) const {
    std::vector<int> out;
    for (const AdRequest& r : requests_)
        if (r.kind == kind) out.push_back(r.placement);
    return out;
}

// Resets what belongs to the old scene. The privacy page and the message dialog keep their flags
// and so stay open across the change.
void AdService::sceneUnloaded() {
    ratingShownThisScene_ = false;
    ratingVisible_ = false;
    if (videoPlaying_) {
        hv::Log::info("ads: rewarded-video " + std::to_string(videoPlacement_) +
                      " dropped by a scene change");
        videoPlaying_ = false;
        videoLeft_ = 0;
        // Dropped without being called, which also releases whatever the callback captured from
        // the old scene.
        videoReward_ = nullptr;
    }
    syncOverlay();
}

void AdService::syncOverlay() {
    bool anyOpen = videoPlaying_ || privacyOpen_ || messageOpen_ || ratingVisible_;
    AdOverlay* o = overlay_.get();
    if (!o) {
        // With no page open there is nothing to hide, so the overlay is not built just to stay
        // empty.
        if (!anyOpen || !hv::Engine::exists()) return;
        // A new overlay starts with its pages hidden, so the sync below is needed to show the one
        // that caused its creation.
        o = AdOverlay::create(*this);
        overlay_ = o;
    }
    o->sync(*this);
}

}  // namespace ads
