#pragma once

#include <string>
#include <vector>

namespace game {

/// Opens links with the desktop's URL opener. The link travels as one argument of an argument
/// vector handed to the opener directly, never through a shell, so no character of it can run
/// a command.
struct StoreLink {
    StoreLink() = delete;

    /// The program that opens links on a Linux desktop.
    static constexpr const char* kOpener = "xdg-open";

    /// The store page of the game: "market://details?id=" + bundleId.
    static std::string storeUrl(const std::string& bundleId);
    /// The argument vector that opens `url`: the opener, then the link as one argument.
    static std::vector<std::string> openerArgv(const std::string& url);
    /// The full path of `program` found in the absolute directories of `pathList`
    /// (colon-separated, as PATH; empty and relative entries are skipped), or "" when none holds
    /// an executable file of that name. A name with a slash is checked as it stands.
    static std::string findProgram(const std::string& program, const std::string& pathList);
    /// Starts the opener for `url` and returns at once. False, and nothing started, when no
    /// opener is installed or it cannot be started; the game carries on either way.
    static bool open(const std::string& url);
};

}  // namespace game
