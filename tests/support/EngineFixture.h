#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/gui/FontLibrary.h"

namespace hv::test {

/// The installed fonts through the desktop's text library, as the game finds them.
FontLibrary::Options installedFonts();

/// A private folder under the system temp dir, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

/// The desktop game next to this test program (the same build folder), or empty when it is
/// not built.
std::filesystem::path desktopGame();

/// Runs frames of a fresh engine context with a fixed frame time and its own preference file.
class Harness {
public:
    explicit Harness(float frameSeconds = 1.f / 60.f);
    ~Harness();

    Engine& engine() { return *engine_; }
    /// Runs `n` frames.
    void step(int n = 1);
    /// Runs frames until `seconds` of unscaled time have passed.
    void runFor(float seconds);
    float frameSeconds() const { return frameSeconds_; }
    const std::string& prefsPath() const { return prefsPath_; }
    /// Starts a fresh engine on the same preference file (a process restart).
    void restart();
    /// Installed by default: a delayed call of an undefined method name fails the test.
    void failOnUnknownMethods();

private:
    TempDir dir_;
    std::string prefsPath_;
    float frameSeconds_;
    std::unique_ptr<Engine> engine_;
};

/// gtest fixture owning a Harness.
class EngineTest : public ::testing::Test {
protected:
    Harness h;
    Engine& engine() { return h.engine(); }
    World& world() { return h.engine().world(); }
    /// Objects go before the derived fixture's members, which their callbacks may use.
    void TearDown() override { h.engine().world().clear(); }
};

}  // namespace hv::test
