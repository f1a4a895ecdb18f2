#pragma once

#include <map>
#include <string>
#include <vector>

namespace ads {

/// What the publisher's back end would deliver: remote switches, numbered ad states, the
/// notice text, and how the stand-in plays videos. Defaults suit a stand-alone build: missions
/// on (302), traffic crashes count (301 off), no rating prompt (310 off), the privacy box shown
/// ("400" = "1") and no "more games" button ("902" = "0").
struct AdSettings {
    bool switch301 = false;
    bool switch302 = true;
    bool switch310 = false;
    /// Ad states by number; the first element is "1" when the feature is on.
    std::map<std::string, std::vector<std::string>, std::less<>> states{{"400", {"1"}},
                                                                        {"902", {"0"}}};
    /// The publisher's notice for the title screen.
    std::string notice = defaultNotice();
    /// Length of the stand-in's rewarded video, real seconds.
    float videoSeconds = 5;

    /// The healthy-gaming notice shown under the title.
    static std::string defaultNotice();

    /// Applies one setting by key: "301", "302", "310" (switch: 1/0, on/off, true/false),
    /// "400", "902" (ad state: comma-separated elements), "notice" (text), "video" (seconds,
    /// more than 0 and at most 60). False with a one-line `error` when the key or value is not
    /// accepted; the settings are then unchanged.
    bool apply(const std::string& key, const std::string& value, std::string& error);
};

}  // namespace ads
