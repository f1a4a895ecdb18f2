#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/DesktopOptions.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"

namespace hv {

class Engine;
class SdlInput;

/// The desktop backend as one engine subsystem: the SDL window with its OpenGL 3.3 core context,
/// input events, the 3D and GUI renderers (drawn in render(), after the GUI pass) and the
/// OpenAL device. Owns SDL from create() to its destruction.
class SdlBackend : public Subsystem {
public:
    /// Opens the window and context and fills the engine's ScreenState; nullptr with a one-line
    /// `error` when there is no display or no OpenGL 3.3. The caller adds it to the engine.
    static std::unique_ptr<SdlBackend> create(Engine& engine, const DesktopOptions& options,
                                              std::string& error);
    ~SdlBackend() override;
    /// Whether an OpenGL renderer string names a software rasteriser (Mesa's llvmpipe,
    /// softpipe or swrast).
    static bool isSoftwareRasteriser(std::string_view glRenderer);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Draws the frame: sky, cameras by depth, then the GUI recorded this frame.
    void render() override;
    void sceneUnloaded() override;

    /// Drains SDL's event queue into the engine (input, focus, resize); `dt` real seconds since
    /// the last call drives the tilt. False once the window was asked to close.
    bool pollEvents(float dt);
    /// Shows the drawn frame (swaps buffers).
    void present();
    /// The last frame drawn, when frames are kept (DesktopOptions::keepFrames); otherwise an
    /// empty picture, and frames are kept from the next one on. Screenshots need neither.
    Image capture() const;
    /// Writes the next rendered frame to `path` as PNG (at the end of render()).
    void requestScreenshot(std::string path);
    /// True when the last requested screenshot was written.
    bool lastScreenshotOk() const;

    /// Drawable width in pixels.
    int width() const;
    /// Drawable height in pixels.
    int height() const;
    /// True when swaps wait for the display (the frame loop then does not sleep).
    bool vsync() const;
    /// The refresh rate of the window's display, frames per second (60 when it says none).
    int refreshRate() const;
    /// True between a focus loss (or minimising) and the window's return.
    bool paused() const;
    /// SDL window id (tests address synthetic window events with it).
    unsigned windowId() const;
    /// The event translator (controllers connected, touch mode).
    SdlInput& input();
    /// Mesh draws of the last frame, over all cameras.
    int drawCalls() const;
    /// Triangles of the last frame's mesh draws.
    long triangles() const;
    /// Draws of sprite batches so far (particles, world labels, flares, the GUI), all frames.
    int spriteDrawCalls() const;
    /// GUI commands drawn in the last frame.
    int guiCommandsDrawn() const;
    /// GL errors noted so far (debug builds and --debug only).
    int glErrorsReported() const;

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    /// The window's back buffer as drawn (before the swap).
    Image windowPicture() const;
    static Image toImage(const std::vector<Color32>& px, int width, int height);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hv
