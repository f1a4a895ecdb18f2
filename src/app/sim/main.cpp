// halvorine-sim: plays a scene headless and reports what happened as JSON.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/SimOptions.h"
#include "app/runner/SimRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = hv::sim::parseSimOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "halvorine-sim: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(hv::sim::simUsage(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts("halvorine-sim " HALVORINE_VERSION);
        return 0;
    }
    hv::sim::SimRunner runner(*options);
    if (!runner.setUp(error)) {
        std::fprintf(stderr, "halvorine-sim: %s\n", error.c_str());
        return 2;
    }
    runner.runAll();
    if (options->reportPath.empty()) return 0;
    std::string report = runner.report() + "\n";
    if (options->reportPath == "-") {
        std::fwrite(report.data(), 1, report.size(), stdout);
        return 0;
    }
    std::ofstream out(options->reportPath, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(report.data(), static_cast<std::streamsize>(report.size()))) {
        std::fprintf(stderr, "halvorine-sim: cannot write report '%s'\n",
                     options->reportPath.c_str());
        return 2;
    }
    return 0;
}
