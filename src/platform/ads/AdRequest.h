#pragma once

#include <string>

namespace ads {

/// What the game asked the advertising service for.
enum class RequestKind {
    Start,          ///< the service was started
    Interstitial,   ///< a full-screen advertisement at a placement
    RewardedVideo,  ///< a video that grants a reward when watched to the end
    BannerShow,     ///< the bottom banner shown
    BannerClose,    ///< the bottom banner closed
    PrivacyPolicy,  ///< the privacy-policy page opened
    Message,        ///< the service's message dialog
    Command,        ///< a numbered command ("902", "904", "905", "907")
    RatingPrompt,   ///< the rating prompt was asked to show
};

/// Short lower-case name of a kind, as the log line writes it ("interstitial").
const char* kindName(RequestKind kind);

/// One request as the service recorded it.
struct AdRequest {
    RequestKind kind = RequestKind::Start;
    /// Placement or command number; 0 for kinds without one.
    int placement = 0;
    /// Extra facts: the delay of an interstitial, the text of a message, what became of a
    /// rating prompt ("shown" or why not).
    std::string detail;
};

}  // namespace ads
