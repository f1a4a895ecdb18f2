// Cost of PlayerPrefs::save() for a store of 200 mixed keys, the size of a well-played game.
// The game saves after most writes, so this runs on menu clicks and mission ends.
//
// BM_Save200Keys is the whole atomic save (the fsyncs dominate, so it measures the disk);
// BM_Encode200Keys is the CPU part alone, which must stay far below it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFormat.h"

namespace {

hv::prefs::ValueMap mixed200() {
    hv::prefs::ValueMap values;
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 3) {
            case 0:
                values["mission" + n + "_best_score"] = i * 137 - 5000;
                break;
            case 1:
                values["mission" + n + "_best_time"] = 12.5f + static_cast<float>(i) / 3;
                break;
            default:
                values["car" + n + "_name"] = "警车 Patrol unit " + n + " = \"ok\"";
                break;
        }
    }
    return values;
}

void fill(hv::PlayerPrefs& prefs, const hv::prefs::ValueMap& values) {
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) prefs.setInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) prefs.setFloat(key, *f);
        if (const auto* t = std::get_if<std::string>(&value)) prefs.setString(key, *t);
    }
}

/// A scratch folder for the store, removed when the benchmark ends.
struct ScratchFolder {
    std::string dir;
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        dir =
            std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/hv_bench_prefs_XXXXXX";
        if (::mkdtemp(dir.data()) == nullptr) dir.clear();
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

void BM_Save200Keys(benchmark::State& state) {
    ScratchFolder folder;
    if (folder.dir.empty()) {
        state.SkipWithError("cannot create a scratch folder");
        return;
    }
    hv::PlayerPrefs prefs(folder.dir + "/prefs.txt");
    prefs.setLogger([](const std::string&) {});
    fill(prefs, mixed200());
    int counter = 0;
    for (auto _ : state) {
        prefs.setInt("mission0_best_score", ++counter);  // as the game does: write, then save
        if (!prefs.save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    std::error_code ec;
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(prefs.path(), ec));
}
BENCHMARK(BM_Save200Keys)->Unit(benchmark::kMicrosecond);

void BM_Encode200Keys(benchmark::State& state) {
    const hv::prefs::ValueMap values = mixed200();
    for (auto _ : state) {
        std::string text = hv::prefs::encode(values, hv::PlayerPrefs::kDefaultFormat);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Encode200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
