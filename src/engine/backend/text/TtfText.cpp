/*
 * Starts SDL_ttf and ties its shutdown to shared ownership. The backend holds a session and passes
 * it to the fonts it opens, so TTF_Quit runs once the last holder is gone, in whatever order they
 * go.
 */
#include "engine/backend/text/TtfText.h"

#include <SDL_ttf.h>

#include <string>
#include <utility>

#include "engine/backend/text/FontDiscovery.h"
#include "engine/backend/text/TtfFont.h"
#include "engine/core/Log.h"

namespace hv {

namespace {

// One use of SDL_ttf, which counts its starts and stops.
struct TtfSession {
    TtfSession() = default;
    // Balances the TTF_Init made before the session was created; a copy would quit twice, hence no
    // copying.
    ~TtfSession() { TTF_Quit(); }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
};

class TtfTextBackend : public TextBackend {
public:
    explicit TtfTextBackend(std::shared_ptr<const TtfSession> session)
        : session_(std::move(session)) {}

    std::unique_ptr<Font> openFont(const std::string& path, int faceIndex) override {
        return TtfFont::open(path, faceIndex, session_);
    }
    std::optional<FontFace> findSystemFont(const char* family) override {
        // The hv:: is needed: unqualified, the name would find this member and recurse without
        // end.
        return hv::findSystemFont(family);
    }

private:
    std::shared_ptr<const TtfSession> session_;
};

}  // namespace

std::shared_ptr<TextBackend> ttfTextBackend() {
    if (TTF_Init() != 0) {
        Log::info(std::string("GUI font: text library failed to start: ") + TTF_GetError());
        return nullptr;
    }
    return std::make_shared<TtfTextBackend>(std::make_shared<const TtfSession>());
}

}  // namespace hv
