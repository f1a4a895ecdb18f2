// Making the longest synthesised clips: the menu's music at start-up and the road music when
// the player turns it on, both made while the player waits.

#include <benchmark/benchmark.h>

#include "content/art/DriveMusicClip.h"
#include "content/menu/MenuArt.h"
#include "engine/audio/ClipSynth.h"

namespace {

void BM_MenuMusic(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(content::MenuArt::menuMusic());
}
BENCHMARK(BM_MenuMusic)->Unit(benchmark::kMillisecond);

void BM_DriveMusic(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(content::art::driveMusicClip());
}
BENCHMARK(BM_DriveMusic)->Unit(benchmark::kMillisecond);

// Many short notes: the cost of a note's edges, not of its samples.
void BM_MelodyOfShortNotes(benchmark::State& state) {
    std::vector<hv::Note> notes;
    for (int i = 0; i < 2000; ++i)
        notes.push_back({i % 3 == 0 ? 0.f : 220.f + static_cast<float>(i % 12) * 30.f, 0.01f});
    for (auto _ : state)
        benchmark::DoNotOptimize(hv::ClipSynth::melody("short", hv::Waveform::Square, notes));
}
BENCHMARK(BM_MelodyOfShortNotes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
