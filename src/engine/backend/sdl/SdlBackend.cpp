/*
 * Runs the desktop window: it opens SDL video and an OpenGL 3.3 core context, feeds events to the
 * engine, draws the scene and the GUI, and shows the result. create() gathers everything in one
 * Impl, whose destructor takes down as much as was opened when a later step fails. A frame goes
 * through pollEvents(), render() and present() in that order, because a picture of the window has
 * to be read from the back buffer before the swap. The drawable size kept in the Impl is mirrored
 * into the engine's ScreenState and serves drawing, pointer conversion and pixel reads alike.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/GlFramebuffer.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GpuCache.h"
#include "engine/backend/sdl/GuiRenderer.h"
#include "engine/backend/sdl/OpenAlDevice.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SpriteBatch.h"
#include "engine/backend/text/TtfText.h"
#include "engine/core/Engine.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/RenderSystem.h"

namespace hv {

// State behind SdlBackend. It is also the FrameReader given to the RenderSystem, so its address
// must stay fixed while that pointer is in use; moving the unique_ptr does not change it.
struct SdlBackend::Impl : FrameReader {
    Engine& engine;
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlInput input;
    GlErrorLog errors;
    // GL objects, made once the context exists and freed before it goes.
    std::unique_ptr<GpuCache> cache;
    std::unique_ptr<SpriteBatch> sprites;
    std::unique_ptr<GlFramebuffer> frame;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<GuiRenderer> gui;
    // Drawable pixels, which on a high-density display exceed the window coordinates used by
    // ScreenState::windowWidth and windowHeight.
    int width = 0, height = 0;
    float scale = 1;  // drawable pixels per window coordinate
    // What the driver granted, while vsyncWanted is the last request. They differ when the swap
    // interval is refused; comparing requests keeps applyScreenSettings() from asking again each
    // frame.
    bool vsync = false;
    bool vsyncWanted = false;
    // The last size the engine asked for, not the window's present one, so a player dragging the
    // window's edge is not undone on the next poll.
    int windowWidthApplied = 0, windowHeightApplied = 0;
    bool paused = false;
    bool minimised = false;
    bool fullscreenApplied = false;
    bool neverSleepApplied = false;
    // Empty when no picture is pending; render() takes the path and clears it.
    std::string screenshotPath;
    bool screenshotOk = false;
    bool keptFrame = false;  // the last frame was drawn off screen and is still there

    Impl(Engine& e, const DesktopOptions& o)
        : engine(e),
          options(o),
          input(o.touch),
#ifdef NDEBUG
          errors(o.debug)
#else
          errors(true)
#endif
    {
    }

    ~Impl() override {
        // GL objects go while their context is still current.
        gui.reset();
        // The renderers go before the cache and the sprite batch, which they draw through and
        // which must outlive them.
        scene.reset();
        frame.reset();
        sprites.reset();
        cache.reset();
        // Either may still be null when create() gave up early. SDL_Quit then still undoes the
        // initialisation done by openVideo().
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Reads the sizes back from SDL instead of trusting a request or an event. A window 1280 wide
    // with a 2560 pixel drawable gives scale 2, the factor mouse positions are multiplied by. A
    // width of 0 keeps the scale at 1 and avoids a division by zero.
    void refreshSize() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &width, &height);
        scale = ww > 0 ? static_cast<float>(width) / static_cast<float>(ww) : 1.f;
        ScreenState& s = engine.screen();
        s.width = width;
        s.height = height;
    }

    // Copies a rectangle of the kept off-screen frame. On false, `out` is left as it was.
    bool readPixels(int x, int y, int w, int h, std::vector<Color32>& out) override {
        if (!frame || w <= 0 || h <= 0 || x < 0 || y < 0) return false;
        if (!keptFrame) {
            // The window's last picture is gone with its swap: keep the frames from now on,
            // so the next read finds one.
            options.keepFrames = true;
            return false;
        }
        // A rectangle reaching outside the frame is refused, not clipped: in a frame 800 wide, x =
        // 700 with w = 200 fails.
        if (x + w > frame->width() || y + h > frame->height()) return false;
        frame->read(x, y, w, h, out);
        return true;
    }

    /// Reads the picture just drawn into the window, before its swap.
    void readWindow(std::vector<Color32>& out) const {
        out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        // Framebuffer 0 is the window. It is bound explicitly because drawing may have left
        // another one bound for reading.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL writes straight into the Color32 array, so that type must stay four bytes in r, g, b,
        // a order. The first row received is the bottom one.
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }

    // Minimising can bring both a focus loss and a minimise event; the early return tells the
    // engine once per change. Input is released before the engine hears of the pause, so nothing
    // counts as held when its pause handlers run.
    void setPaused(bool p) {
        if (p == paused) return;
        paused = p;
        if (p) input.releaseAll(engine.input().raw());
        engine.applicationPause(p);
    }

    // The game may flip these at run time (a settings toggle); follow them here.
    void applyScreenSettings() {
        // Each setting is compared with the value last applied, so SDL is called on a change and
        // not on every poll.
        ScreenState& s = engine.screen();
        if (s.fullScreen != fullscreenApplied) {
            SDL_SetWindowFullscreen(window, s.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            fullscreenApplied = s.fullScreen;
            refreshSize();
        }
        if (s.windowWidth != windowWidthApplied || s.windowHeight != windowHeightApplied) {
            // Recorded before the size is tested, so a request below 64 or one made in fullscreen
            // is passed over once instead of being tried again each poll.
            windowWidthApplied = s.windowWidth;
            windowHeightApplied = s.windowHeight;
            if (s.windowWidth >= 64 && s.windowHeight >= 64 && !s.fullScreen) {
                SDL_SetWindowSize(window, s.windowWidth, s.windowHeight);
                refreshSize();
            }
        }
        if (s.vsync != vsyncWanted) {
            vsyncWanted = s.vsync;
            // SDL returns 0 when it accepts the interval; a refusal leaves `vsync` false, and the
            // frame loop then knows that swaps do not wait.
            vsync = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
            if (!s.vsync) SDL_GL_SetSwapInterval(0);
        }
        if (s.neverSleep != neverSleepApplied) {
            if (s.neverSleep)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
            neverSleepApplied = s.neverSleep;
        }
    }

    // The keys a desktop game answers itself: a picture, and fullscreen on F11 or Alt+Enter
    // (unless the player gave F11 to an action).
    void desktopKey(const SDL_Keysym& keysym) {
        const Key k = keyFromScancode(keysym.scancode);
        const KeyBindings& bindings = engine.input().bindings();
        if (bindings.bound(Action::Screenshot, k)) {
            // The name is chosen at the key press, but the file is written at the end of the next
            // render(). A second press before that replaces the pending path.
            screenshotPath = nextScreenshotPath(screenshotFolder(options.appName), options.appName);
            screenshotOk = false;
        }
        // Both shortcuts flip just the engine's flag; applyScreenSettings() makes the SDL call
        // later in the same poll. Alt+Enter keeps working when F11 is bound to an action.
        const bool altEnter = k == Key::Return && (keysym.mod & KMOD_ALT);
        if (altEnter || (k == Key::F11 && !bindings.actionOf(Key::F11)))
            engine.screen().fullScreen = !engine.screen().fullScreen;
    }

    void windowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                setPaused(true);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                // Kept apart from `paused`, because a window that merely lost focus may still be
                // visible; present() slows down for a minimised one alone.
                minimised = true;
                setPaused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                setPaused(false);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                minimised = false;
                setPaused(false);
                break;
            // SDL may send both events for one resize. Handling them twice does no harm, as
            // refreshSize() reads the current size each time.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                refreshSize();
                break;
            default:
                break;
        }
    }
};

namespace {

// Without X11 or Wayland SDL falls back to drivers that show nothing; a player would face an
// invisible game. Asking for one by name (SDL_VIDEODRIVER) is still allowed.
bool invisibleDriver() {
    // The driver is known only after SDL's video has been initialised, so this must follow
    // SDL_Init.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || (asked && *asked)) return false;
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
           SDL_strcmp(driver, "evdev") == 0;
}

// On true, SDL is left running with video and events, and the caller has to end it with SDL_Quit.
// Each failed attempt has already shut SDL down and left its reason in `error`.
bool openVideo(std::string& error) {
    // A display server that is there can still refuse a connection for a moment (a busy X
    // server does); try a few times before calling it absent.
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    const bool serverNamed = set("DISPLAY") || set("WAYLAND_DISPLAY");
    // With no display server named there is none to find, and probing for one only makes the
    // libraries print their own complaints.
    if (!serverNamed && !set("SDL_VIDEODRIVER")) {
        error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // Five attempts with 50 ms between them wait 200 ms at most. With just a driver asked for by
    // name there is no server that could be busy, so one attempt is enough.
    const int attempts = serverNamed ? 5 : 1;
    for (int i = 0; i < attempts; ++i) {
        if (i > 0) {
            Log::info("display: " + error + "; trying again");
            SDL_Delay(50);
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display available (") + SDL_GetError() + ")";
            SDL_Quit();
            continue;
        }
        if (!invisibleDriver()) return true;
        // The message is put together before SDL_Quit, which ends the video driver whose name it
        // quotes.
        error = std::string("no display available (only the '") + SDL_GetCurrentVideoDriver() +
                "' video driver)";
        SDL_Quit();
    }
    return false;
}

}  // namespace

// Opens things in dependency order: video, window, context, renderers, engine subsystems. Every
// early return sets `error` and leaves the tidying to the destructors.
std::unique_ptr<SdlBackend> SdlBackend::create(Engine& engine, const DesktopOptions& options,
                                               std::string& error) {
    if (!openVideo(error)) return nullptr;
    // From here the Impl's destructor undoes whatever was opened.
    auto impl = std::make_unique<Impl>(engine, options);
    // Missing gamepad support is logged and the game starts without it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::info(std::string("gamepads unavailable: ") + SDL_GetError());

    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both. The depth bits matter because frames may be drawn straight into the window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!impl->window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // epoxy reports the version as major * 10 + minor, so 3.3 reads as 33.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 or newer is needed";
        return nullptr;
    }
    // The swap interval belongs to the current context, so it can be set only after
    // SDL_GL_MakeCurrent.
    impl->vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    impl->vsyncWanted = options.vsync;
    // The call returns the number of mappings added, or -1 on failure. A missing or empty database
    // is passed over without a message.
    for (const std::string& db : options.controllerDatabases)
        if (SDL_GameControllerAddMappingsFromFile(db.c_str()) > 0)
            Log::info("gamepad mappings: " + db);

    ScreenState& s = engine.screen();
    float ddpi = 0;
    // A negative index means SDL could not tell the display; the DPI then falls back to 96 and the
    // list of modes stays empty.
    int display = SDL_GetWindowDisplayIndex(impl->window);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0)
        ddpi = 96;
    s.dpi = ddpi;
    s.touchPlatform = options.touch;
    s.fullScreen = options.fullscreen;
    impl->fullscreenApplied = options.fullscreen;
    // The engine's value and the applied one start equal, so the first applyScreenSettings() finds
    // nothing to change.
    s.windowWidth = impl->windowWidthApplied = options.width;
    s.windowHeight = impl->windowHeightApplied = options.height;
    s.vsync = options.vsync;
    s.displayModes.clear();
    for (int i = 0, n = display >= 0 ? SDL_GetNumDisplayModes(display) : 0; i < n; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const std::pair<int, int> size{mode.w, mode.h};
        // The same size at other refresh rates is one choice.
        if (std::find(s.displayModes.begin(), s.displayModes.end(), size) == s.displayModes.end())
            s.displayModes.push_back(size);
    }
    // The real size can differ from the one asked for, above all in fullscreen, so it is read
    // before the off-screen frame is sized from it.
    impl->refreshSize();

    Impl& m = *impl;
    // These objects need the current context. The cache and the sprite batch come first because
    // both renderers are built with references to them.
    m.cache = std::make_unique<GpuCache>();
    m.cache->init();
    m.sprites = std::make_unique<SpriteBatch>();
    m.frame = std::make_unique<GlFramebuffer>();
    m.scene = std::make_unique<SceneRenderer>(m.errors, *m.cache, *m.sprites);
    m.gui = std::make_unique<GuiRenderer>(m.errors, *m.cache, *m.sprites);
    if (!m.sprites->init() || !m.scene->init()) {
        error = "the renderer's shaders do not build on this OpenGL";
        return nullptr;
    }
    // Making the frame now turns a failure into a start-up error; in render() it would just skip
    // the drawing.
    if (options.keepFrames && !m.frame->ensure(m.width, m.height)) {
        error = "cannot make an offscreen frame of " + std::to_string(m.width) + "x" +
                std::to_string(m.height);
        return nullptr;
    }
    // What a desktop needs to show and sound anything; each is added once at most, before
    // this backend, so their frame hooks run first.
    FontLibrary::Options fonts;
    fonts.backend = ttfTextBackend();
    GuiSystem::install(engine, std::move(fonts));
    RenderSystem& render = RenderSystem::install(engine);
    render.setFrameReader(&m);
    AudioSystem::install(engine).setDevice(std::make_unique<OpenAlDevice>());
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    render.setSoftwareRasteriser(SdlBackend::isSoftwareRasteriser(renderer ? renderer : ""));
    Log::info(std::string("display: ") + std::to_string(impl->width) + "x" +
              std::to_string(impl->height) + ", " + (renderer ? renderer : "unknown GL") +
              (impl->vsync ? ", vsync" : ""));
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

bool SdlBackend::isSoftwareRasteriser(std::string_view glRenderer) {
    // Searches for the name anywhere in the string, since drivers add details around it. The match
    // is case-sensitive.
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
SdlBackend::~SdlBackend() = default;

bool SdlBackend::pollEvents(float dt) {
    Impl& m = *impl_;
    RawInput& raw = m.engine.input().raw();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // The engine can hold the window open by returning true. Once a close has gone
            // through, `open` stays false and the engine is not asked again in this call, though
            // the queue is still drained.
            open = open && m.engine.closeIntercepted();
        } else if (e.type == SDL_WINDOWEVENT) {
            // Events carrying another window's id are ignored.
            if (e.window.windowID == SDL_GetWindowID(m.window)) {
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    open = open && m.engine.closeIntercepted();
                else
                    m.windowEvent(e.window);
            }
        } else {
            m.input.handleEvent(e, raw, m.width, m.height, m.scale);
            // Repeats are left out, or holding F11 would keep switching fullscreen back and forth.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) m.desktopKey(e.key.keysym);
        }
    }
    // Follows the event loop so the tilt sees the arrow keys as they stand after this poll's
    // events.
    m.input.update(raw, dt);
    if (std::optional<Input::Rumble> r = m.engine.input().takeRumble())
        m.input.rumble(r->strength, r->seconds);
    m.applyScreenSettings();
    return open;
}

void SdlBackend::render() {
    Impl& m = *impl_;
    // With no area there is nothing to draw; a pending screenshot waits for a later frame.
    if (m.width <= 0 || m.height <= 0) return;
    RenderSystem* rs = RenderSystem::find();
    // The quality level's multisampling smooths the edges; its samples live off screen and
    // are resolved into the window.
    const int samples = rs ? rs->quality().antiAliasing : 0;
    // Straight into the window unless frames are kept or multisampled: a software rasteriser
    // pays a whole frame's copy for the off-screen detour.
    const bool keep = m.options.keepFrames || samples > 0;
    if (keep && !m.frame->ensure(m.width, m.height, samples)) return;
    if (rs) rs->setFrameReader(&m);
    // The scene leaves its target framebuffer bound. The GUI is given no target of its own and
    // lands on top of the scene in the same one, so this order matters.
    m.scene->render(m.engine, keep ? m.frame->id() : 0, m.width, m.height);
    m.gui->render(m.engine, m.width, m.height);
    if (keep) m.frame->blitToWindow(m.width, m.height);
    // Set before the screenshot below, because capture() goes through readPixels(), which refuses
    // to read while this is false.
    m.keptFrame = keep;
    m.errors.check("frame");
    if (!m.screenshotPath.empty()) {
        // Taken out of the Impl first, so one request writes one file. The explicit clear() is
        // needed because a moved-from string has unspecified contents.
        std::string path = std::move(m.screenshotPath);
        m.screenshotPath.clear();
        // A kept frame is read from the off-screen buffer, any other from the window's back
        // buffer. If the read fails, the empty picture is turned away by writePng and the result
        // is false.
        m.screenshotOk = writePng(path, keep ? capture() : windowPicture());
        if (m.screenshotOk) Log::info("screenshot: " + path);
    }
}

// Works only between drawing and present(), since a swap leaves the back buffer's contents
// undefined.
Image SdlBackend::windowPicture() const {
    std::vector<Color32> px;
    impl_->readWindow(px);
    return toImage(px, impl_->width, impl_->height);
}

void SdlBackend::sceneUnloaded() {
    // Meshes and textures of the old scene are gone now; free their copies at once.
    impl_->cache->collectDead();
}

void SdlBackend::present() {
    SDL_GL_SwapWindow(impl_->window);
    // Nobody sees a minimised window: keep the game going without burning a core.
    if (impl_->minimised) SDL_Delay(20);
}

// Although const, a call can switch frame keeping on, as that option lives behind impl_. The
// caller gets an empty picture then and can ask again after the next render().
Image SdlBackend::capture() const {
    std::vector<Color32> px;
    if (!impl_->readPixels(0, 0, impl_->width, impl_->height, px)) return {};
    return toImage(px, impl_->width, impl_->height);
}

// `px` must hold width * height pixels; the loops index it without a check.
Image SdlBackend::toImage(const std::vector<Color32>& px, int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(px.size() * 4);
    const size_t w = static_cast<size_t>(img.width);
    // Frame rows run from the bottom; pictures from the top. The window has no use for alpha.
    for (size_t y = 0; y < static_cast<size_t>(img.height); ++y)
        for (size_t x = 0; x < w; ++x) {
            // Mirrors the rows: at height 3, output row 0 comes from source row 2 and output row 2
            // from source row 0.
            const Color32& c = px[(static_cast<size_t>(img.height) - 1 - y) * w + x];
            uint8_t* o = &img.rgba[(y * w + x) * 4];
            o[0] = c.r;
            o[1] = c.g;
            o[2] = c.b;
            o[3] = 255;
        }
    return img;
}

// Replaces a request still pending. The result reads false until render() has written the file.
void SdlBackend::requestScreenshot(std::string path) {
    impl_->screenshotPath = std::move(path);
    impl_->screenshotOk = false;
}

bool SdlBackend::lastScreenshotOk() const {
    return impl_->screenshotOk;
}
int SdlBackend::width() const {
    return impl_->width;
}
int SdlBackend::height() const {
    return impl_->height;
}
bool SdlBackend::vsync() const {
    return impl_->vsync;
}
int SdlBackend::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    // SDL gives a rate of 0 when the display does not state one, so that is treated like a failed
    // query.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}
bool SdlBackend::paused() const {
    return impl_->paused;
}
unsigned SdlBackend::windowId() const {
    return SDL_GetWindowID(impl_->window);
}
SdlInput& SdlBackend::input() {
    return impl_->input;
}
int SdlBackend::spriteDrawCalls() const {
    return impl_->sprites ? impl_->sprites->drawCalls() : 0;
}

// No null check is needed: create() hands out a backend only after the scene and GUI renderers
// exist.
int SdlBackend::drawCalls() const {
    return impl_->scene->drawCalls();
}
long SdlBackend::triangles() const {
    return impl_->scene->triangles();
}
int SdlBackend::guiCommandsDrawn() const {
    return impl_->gui->commandsDrawn();
}
int SdlBackend::glErrorsReported() const {
    return impl_->errors.reported();
}

}  // namespace hv
