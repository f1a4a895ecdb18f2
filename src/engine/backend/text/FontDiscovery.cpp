/*
 * Turns a family name into the file path and face index of an installed font by querying
 * fontconfig. Both passes share one pattern: first the single closest match, then, if that is
 * absent or lacks the probe characters, a walk down the ranked list that stops at the first face
 * having them. When the walk finds none, the first pass's answer stands.
 */
#include "engine/backend/text/FontDiscovery.h"

#include <fontconfig/fontconfig.h>

namespace hv {

namespace {

// Two characters of the game's Chinese texts; a face with both is taken to cover the rest.
constexpr FcChar32 kProbeChars[] = {0x4EFB, 0x52A1};

bool coversCjk(FcPattern* p) {
    FcCharSet* cs = nullptr;
    // The character set still belongs to the pattern, so it is not freed here.
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
    for (FcChar32 c : kProbeChars)
        if (!FcCharSetHasChar(cs, c)) return false;
    return true;
}

std::optional<FontFace> faceOf(FcPattern* p) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FontFace face;
    // Copied, because the string lives inside the pattern, which the callers destroy right after
    // this returns.
    face.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch && family)
        face.family = reinterpret_cast<const char*>(family);
    face.coversCjk = coversCjk(p);
    return face;
}

FcPattern* request(const char* family) {
    FcPattern* pat = FcPatternCreate();
    if (family) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    // Both substitutions must run before matching: the first applies the configured aliases and
    // rules, the second fills in whatever is still unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    return pat;
}

}  // namespace

std::optional<FontFace> findSystemFont(const char* family) {
    if (!FcInit()) return std::nullopt;
    std::optional<FontFace> best;
    FcPattern* pat = request(family);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        best = faceOf(match);
        FcPatternDestroy(match);
    }
    if (!best || !best->coversCjk) {
        // The preferred family is missing and the closest match cannot show Chinese: look
        // through every face fontconfig ranks for Chinese text.
        if (FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result)) {
            for (int i = 0; i < set->nfont; ++i) {
                // Makes a new pattern from the request and the ranked font, so each round has to
                // destroy its own; the set keeps its entries.
                FcPattern* p = FcFontRenderPrepare(nullptr, pat, set->fonts[i]);
                if (!p) continue;
                std::optional<FontFace> f = faceOf(p);
                FcPatternDestroy(p);
                if (f && f->coversCjk) {
                    best = f;
                    break;
                }
            }
            FcFontSetDestroy(set);
        }
    }
    FcPatternDestroy(pat);
    return best;
}

}  // namespace hv
