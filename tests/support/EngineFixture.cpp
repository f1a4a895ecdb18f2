/*
 * Gives tests a private engine that advances by fixed frame times and keeps its preferences in a
 * temporary folder. The folder is created before the engine and outlives it, which lets a restart
 * find the same preferences again.
 */
#include "support/EngineFixture.h"

#include "engine/backend/text/TtfText.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <random>

namespace hv::test {

FontLibrary::Options installedFonts() {
    FontLibrary::Options o;
    o.backend = ttfTextBackend();
    return o;
}

std::filesystem::path desktopGame() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto game = self.parent_path() / "halvorine";
    return std::filesystem::exists(game) ? game : std::filesystem::path{};
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("halvorine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
             "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

// Owner permissions are added first so that a folder a test made read-only can still be emptied.
// The error code keeps a failure from throwing out of the destructor.
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

Harness::Harness(float frameSeconds)
    : prefsPath_(dir_.file("prefs.txt")),
      frameSeconds_(frameSeconds),
      engine_(std::make_unique<Engine>(prefsPath_)) {
    failOnUnknownMethods();
}

void Harness::failOnUnknownMethods() {
    // A delayed call of a name no component defined would do nothing: that is a fault.
    engine_->setUnknownMethodHandler([](const std::string& line) { ADD_FAILURE() << line; });
}

Harness::~Harness() = default;

void Harness::step(int n) {
    for (int i = 0; i < n; ++i)
        engine_->frame(frameSeconds_);
}

void Harness::runFor(float seconds) {
    // Rounds up to whole frames; the small subtraction keeps float error from adding one. At 0.02
    // s, 1 s gives 50 frames and 0.05 s gives 3.
    int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4f));
    step(frames);
}

void Harness::restart() {
    engine_->prefs().save();
    // The old engine goes before the new one is built, so references taken from it earlier are no
    // longer valid.
    engine_.reset();
    engine_ = std::make_unique<Engine>(prefsPath_);
    failOnUnknownMethods();
}

}  // namespace hv::test
