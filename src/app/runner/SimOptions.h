#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hv::sim {

/// Command line of the headless runner.
struct SimOptions {
    std::string scene;  ///< "" = the content's default scene
    int frames = 600;
    float dt = 1.f / 60.f;  ///< seconds per frame
    unsigned long seed = 1;
    std::string prefsPath;  ///< "" = a private temporary file, so runs never touch the player's
    int screenWidth = 1280, screenHeight = 720;
    float dpi = 96;
    bool touch = false;  ///< the game sees a touch platform (on-screen controls in play)
    std::string inputFile;
    std::vector<std::pair<std::string, float>> heldAxes;    ///< --axis NAME=VALUE
    std::vector<std::pair<std::string, float>> keyPresses;  ///< --press KEY@SECONDS
    std::vector<std::string> finds;
    std::string reportPath;  ///< "-" = stdout, "" = no report
    std::string audioWav;    ///< "" = silent; else the run's mixed sound is written here
    std::vector<std::pair<std::string, std::string>>
        extra;  ///< options later systems read (--ads, --autoplay, --debug, --traffic)
    bool help = false;
    bool version = false;
};

/// Parses argv; on error returns nullopt and sets `error` to a one-line message.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error);

/// The usage text of --help.
const char* simUsage();

}  // namespace hv::sim
