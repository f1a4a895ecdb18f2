// halvorine-sim: plays a scene headless and reports what happened as JSON.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/SimOptions.h"
#include "app/runner/SimRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundStats.h"
#include "engine/backend/sdl/OpenAlDevice.h"
#include "engine/core/Json.h"

namespace {

// The run heard as a listener would: OpenAL's own mixer renders every frame into memory, and
// the whole of it goes to a WAV file, with its levels in the report.
bool recordAudio(hv::sim::SimRunner& runner, const std::string& path, std::string& error) {
    // Needs the engine from setUp, and has to run before the first frame for the capture to cover
    // the whole run.
    auto device = std::make_unique<hv::OpenAlDevice>(hv::OpenAlDevice::Loopback{48000, true});
    if (!device->available()) {
        error = "--audio-wav: this OpenAL cannot mix into memory";
        return false;
    }
    // Ownership moves to the audio system on the next line, so the raw pointer is taken first. The
    // report section uses it later, which requires this device to stay installed until the report
    // is written.
    hv::OpenAlDevice* mixer = device.get();
    hv::AudioSystem::install(runner.engine()).setDevice(std::move(device));
    // Nothing is measured yet: the lambda runs inside report(), after the frames. The path is
    // copied into it because it outlives this call.
    runner.addReportSection("audio", [mixer, path, &runner](hv::JsonWriter& j) {
        const hv::SoundStats s = hv::measureStereo(mixer->capture(), mixer->sampleRate());
        j.beginObject();
        j.key("file").value(path);
        j.key("seconds").value(s.seconds);
        j.key("peakDbfs").value(hv::SoundStats::dbfs(s.peak));
        j.key("rmsDbfs").value(hv::SoundStats::dbfs(s.rms));
        j.key("quietestRmsDbfs").value(hv::SoundStats::dbfs(s.quietestRms));
        j.key("largestStep").value(s.largestStep);
        j.key("correlation").value(s.correlation);
        const hv::AudioSystem& audio = hv::AudioSystem::install(runner.engine());
        j.key("mostVoices").value(mixer->mostVoicesMixed());
        j.key("voiceCap").value(audio.voiceCap());
        // Where the ear would hear a click: the first few, and how many in all.
        const std::vector<float> clicks = hv::findClicks(mixer->capture(), mixer->sampleRate());
        // The count covers every click while the list stops at 20, so 35 clicks give a count of 35
        // and 20 times.
        j.key("clicks").value(static_cast<int>(clicks.size()));
        j.key("clickSeconds").beginArray();
        for (size_t i = 0; i < std::min<size_t>(clicks.size(), 20); ++i)
            j.value(clicks[i]);
        j.endArray();
        j.endObject();
    });
    return true;
}

bool writeAudio(hv::sim::SimRunner& runner, const std::string& path) {
    // The cast yields null when another kind of device is installed, and the caller then sees the
    // same false as for a failed write.
    auto* mixer =
        dynamic_cast<hv::OpenAlDevice*>(&hv::AudioSystem::install(runner.engine()).device());
    return mixer && hv::writeStereoWav(path, mixer->capture(), mixer->sampleRate());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = hv::sim::parseSimOptions(args, error);
    // Each failure in main prints one line to stderr and returns 2, which keeps stdout free for
    // the report.
    if (!options) {
        std::fprintf(stderr, "halvorine-sim: %s (see --help)\n", error.c_str());
        return 2;
    }
    // Help and version are answered before a runner exists, so they need neither a scene nor a
    // preference store. Help wins when both are given.
    if (options->help) {
        std::fputs(hv::sim::simUsage(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts("halvorine-sim " HALVORINE_VERSION);
        return 0;
    }
    // The runner gets a copy, so main can go on reading its own options below.
    hv::sim::SimRunner runner(*options);
    if (!runner.setUp(error)) {
        std::fprintf(stderr, "halvorine-sim: %s\n", error.c_str());
        return 2;
    }
    if (!options->audioWav.empty() && !recordAudio(runner, options->audioWav, error)) {
        std::fprintf(stderr, "halvorine-sim: %s\n", error.c_str());
        return 2;
    }
    runner.runAll();
    // The sound is written before the report, so a failure here ends the program without one.
    if (!options->audioWav.empty() && !writeAudio(runner, options->audioWav)) {
        std::fprintf(stderr, "halvorine-sim: cannot write '%s'\n", options->audioWav.c_str());
        return 2;
    }
    if (options->reportPath.empty()) return 0;
    std::string report = runner.report() + "\n";
    if (options->reportPath == "-") {
        std::fwrite(report.data(), 1, report.size(), stdout);
        return 0;
    }
    // Binary mode keeps the line ends as built, and truncation replaces an earlier report.
    std::ofstream out(options->reportPath, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(report.data(), static_cast<std::streamsize>(report.size()))) {
        std::fprintf(stderr, "halvorine-sim: cannot write report '%s'\n",
                     options->reportPath.c_str());
        return 2;
    }
    return 0;
}
