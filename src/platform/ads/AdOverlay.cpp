/*
 * Builds the advertising service's pages under one canvas root and keeps them in line with the
 * service's state. build creates the pages hidden, sync switches them on or off from the service's
 * flags, and update passes the frame's unscaled time to the service before it refreshes the
 * countdown and the page number. The two paging buttons scroll the text directly; the other
 * buttons call the service, which changes its flags and calls sync in return. build must run
 * before sync, because it fills the references that sync reads.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/UiButton.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiRect.h"
#include "engine/gui/UiText.h"
#include "platform/ads/AdScrollText.h"
#include "platform/ads/AdService.h"
#include "platform/ads/PrivacyPolicy.h"

namespace ads {

namespace {

constexpr hv::Color kBackdrop{0, 0, 0, 0.6f};
constexpr hv::Color kFrame{0.55f, 0.7f, 0.95f, 1};
constexpr hv::Color kPanel{0.07f, 0.09f, 0.15f, 0.96f};
constexpr hv::Color kBlue{0.16f, 0.42f, 0.85f, 1};
constexpr hv::Color kGreen{0.13f, 0.6f, 0.3f, 1};
constexpr hv::Color kGrey{0.32f, 0.34f, 0.4f, 1};

hv::GameObject* child(hv::GameObject* parent, const char* name) {
    return hv::createObject(name, &parent->transform());
}

// Adds the rect that places an object by an anchor point, a size and an offset; panel passes {0.5,
// 0.5} for the middle of the screen.
hv::UiRect* anchored(hv::GameObject* g, hv::Vector2 anchor, hv::Vector2 size,
                     hv::Vector2 offset = {}) {
    auto* r = g->addComponent<hv::UiRect>();
    r->setAnchored(anchor, size, offset);
    return r;
}

/// A full-screen shade that also keeps the pointer from what lies below.
void backdrop(hv::GameObject* page, hv::Color c) {
    hv::GameObject* g = child(page, "Backdrop");
    g->addComponent<hv::UiRect>()->stretch();
    g->addComponent<hv::UiImage>()->color = c;
}

/// A framed panel of `size` in the middle of the screen.
hv::GameObject* panel(hv::GameObject* page, hv::Vector2 size) {
    hv::GameObject* frame = child(page, "Frame");
    // The frame is 6 units larger than the requested size and the body is inset by 3 on each side,
    // so the body ends up exactly `size`: 660 x 420 sits in a 666 x 426 frame.
    anchored(frame, {0.5f, 0.5f}, size + hv::Vector2{6, 6});
    frame->addComponent<hv::UiImage>()->color = kFrame;
    hv::GameObject* body = child(frame, "Panel");
    body->addComponent<hv::UiRect>()->stretch({3, 3, 3, 3});
    body->addComponent<hv::UiImage>()->color = kPanel;
    return body;
}

// The rect is in the parent's canvas units, so callers lay out labels relative to the panel body
// and not to the screen.
hv::UiText* text(hv::GameObject* parent, const char* name, const hv::Rect& r, int size,
                 hv::TextAnchor align, const std::string& s) {
    hv::GameObject* g = child(parent, name);
    g->addComponent<hv::UiRect>()->setRect(r);
    auto* t = g->addComponent<hv::UiText>();
    t->text = s;
    t->fontSize = size;
    t->alignment = align;
    t->effect = hv::TextEffect::Shadow;
    return t;
}

// The image gives the button its coloured face, and the caption is a child object so that it is a
// separate graphic on top of that face.
hv::UiButton* button(hv::GameObject* parent, const char* name, const hv::Rect& r,
                     const std::string& label, hv::Color c, std::function<void()> onClick) {
    hv::GameObject* g = child(parent, name);
    g->addComponent<hv::UiRect>()->setRect(r);
    g->addComponent<hv::UiImage>()->color = c;
    auto* b = g->addComponent<hv::UiButton>();
    b->onClick.push_back(std::move(onClick));
    hv::GameObject* caption = child(g, "Text");
    auto* t = caption->addComponent<hv::UiText>();
    t->text = label;
    t->fontSize = 20;
    t->alignment = hv::TextAnchor::MiddleCenter;
    t->effect = hv::TextEffect::Shadow;
    return b;
}

/// Runs `fn` on the current service, if there still is one when the button is pressed.
std::function<void()> onService(void (*fn)(AdService&)) {
    // The service is looked up at press time and not captured, so the button holds no pointer that
    // could outlive the engine's service. `fn` is a plain function pointer, which is why the
    // lambdas passed in capture nothing.
    return [fn] {
        if (AdService* s = AdService::find()) fn(*s);
    };
}

}  // namespace

AdOverlay* AdOverlay::create(AdService& /*service*/) {
    hv::GameObject* root = hv::createObject("AdServiceOverlay");
    // The service keeps one reference to this overlay across scenes, so the root must survive
    // scene loads.
    hv::dontDestroyOnLoad(root);
    auto* canvas = root->addComponent<hv::Canvas>();
    canvas->scaleWithScreenSize = true;
    canvas->referenceResolution = {800, 480};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = 1000;  // above every canvas of the game
    auto* overlay = root->addComponent<AdOverlay>();
    // The pages must exist before the caller receives the component, because the service calls
    // sync on it right after create returns.
    overlay->build();
    return overlay;
}

// Pages are created from the least to the most modal, and their order under the root decides which
// one covers the others when several are open.
void AdOverlay::build() {
    hv::GameObject* root = &gameObject();
    using A = hv::TextAnchor;

    // Privacy policy: a long text paged through a window.
    hv::GameObject* privacy = child(root, "AdPrivacy");
    backdrop(privacy, kBackdrop);
    hv::GameObject* p = panel(privacy, {660, 420});
    text(p, "Title", {0, 10, 660, 40}, 26, A::MiddleCenter, "隐私政策");
    hv::GameObject* body = child(p, "Body");
    body->addComponent<hv::UiRect>()->setRect({30, 60, 600, 280});
    auto* scroll = body->addComponent<AdScrollText>();
    scroll->text = privacyPolicyText();
    scroll->fontSize = 17;
    privacyText_ = scroll;
    privacyPage_ = text(p, "Page", {330, 352, 150, 48}, 16, A::MiddleCenter, "");
    hv::Ref<AdScrollText> scrollRef = scroll;
    // Makes a click action for one direction. It moves one line less than the window holds, so the
    // last line read stays in view: with 12 visible lines it scrolls by 11. The lower bound of 1
    // keeps the buttons working when just one line fits; scrollBy clamps at both ends of the text.
    auto page = [scrollRef](int direction) {
        return [scrollRef, direction] {
            if (AdScrollText* t = scrollRef.get())
                t->scrollBy(direction * std::max(1, t->visibleLines() - 1));
        };
    };
    button(p, "Up", {30, 352, 140, 48}, "上一页", kGrey, page(-1));
    button(p, "Down", {180, 352, 140, 48}, "下一页", kGrey, page(+1));
    button(p, "Close", {490, 352, 140, 48}, "关闭", kBlue,
           onService([](AdService& s) { s.closePrivacyPolicy(); }));
    privacy_ = privacy;

    // Rating prompt.
    hv::GameObject* rating = child(root, "AdRating");
    backdrop(rating, kBackdrop);
    hv::GameObject* r = panel(rating, {500, 250});
    text(r, "Title", {0, 12, 500, 40}, 26, A::MiddleCenter, "喜欢这款游戏吗？");
    text(r, "Body", {30, 60, 440, 100}, 19, A::MiddleCenter,
         "去应用商店给我们一个五星好评，\n即可免费获得一辆新警车！");
    button(r, "Rate", {40, 180, 200, 52}, "去好评", kGreen,
           onService([](AdService& s) { s.answerRatingPrompt(); }));
    button(r, "Later", {260, 180, 200, 52}, "以后再说", kGrey,
           onService([](AdService& s) { s.dismissRatingPrompt(); }));
    rating_ = rating;

    // Message dialog.
    hv::GameObject* message = child(root, "AdMessage");
    backdrop(message, {0, 0, 0, 0.35f});
    hv::GameObject* m = panel(message, {460, 200});
    messageText_ = text(m, "Text", {24, 16, 412, 110}, 21, A::MiddleCenter, "");
    button(m, "Ok", {150, 136, 160, 48}, "确定", kBlue,
           onService([](AdService& s) { s.closeMessage(); }));
    message_ = message;

    // Rewarded video: the most modal page, drawn last.
    hv::GameObject* video = child(root, "AdVideo");
    backdrop(video, {0, 0, 0, 0.85f});
    hv::GameObject* v = panel(video, {520, 260});
    text(v, "Title", {0, 14, 520, 50}, 34, A::MiddleCenter, "视频");
    text(v, "Body", {20, 74, 480, 40}, 19, A::MiddleCenter, "奖励视频播放中，看完即可获得奖励");
    countdown_ = text(v, "Countdown", {20, 118, 480, 50}, 28, A::MiddleCenter, "");
    button(v, "Skip", {170, 186, 180, 50}, "跳过（无奖励）", kGrey,
           onService([](AdService& s) { s.skipVideo(); }));
    video_ = video;

    // All pages start hidden; sync then shows those whose flag is set.
    for (auto* g : {privacy, rating, message, video})
        g->setActive(false);
}

void AdOverlay::sync(const AdService& service) {
    if (hv::GameObject* g = privacy_.get()) g->setActive(service.privacyPolicyOpen());
    if (hv::GameObject* g = rating_.get()) g->setActive(service.ratingPromptVisible());
    if (hv::GameObject* g = message_.get()) g->setActive(service.messageOpen());
    if (hv::GameObject* g = video_.get()) g->setActive(service.videoPlaying());
    if (hv::UiText* t = messageText_.get()) t->text = service.messageText();
    // Forgets the last number shown, so the refresh below writes the label even if a new video
    // starts at the same second the previous one displayed.
    shownSeconds_ = -1;
    refreshCountdown(service);
}

void AdOverlay::refreshCountdown(const AdService& service) {
    if (!service.videoPlaying()) return;
    // Rounding up shows 5 for 4.2 seconds left, so the label does not read 0 while part of a
    // second remains.
    int seconds = static_cast<int>(std::ceil(service.videoSecondsLeft()));
    // The label's string is rebuilt only when the whole second changes, not every frame.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (hv::UiText* t = countdown_.get()) t->text = std::to_string(seconds) + " 秒";
}

void AdOverlay::update() {
    AdService* s = AdService::find();
    if (!s) return;
    // This may end the video, run its reward and even start another video, so the countdown is
    // refreshed afterwards from the service's current state.
    s->advanceVideo(hv::Time::unscaledDeltaTime());
    refreshCountdown(*s);
    AdScrollText* t = privacyText_.get();
    hv::UiText* page = privacyPage_.get();
    if (t && page && s->privacyPolicyOpen()) {
        // Rounds up: 45 lines in a window of 12 give (45 + 11) / 12 = 4 pages. Before the first
        // draw there are no lines yet, and the lower bound gives 1 page.
        int pages = std::max(1, (t->lineCount() + t->visibleLines() - 1) / t->visibleLines());
        int at = std::min(pages, t->firstLine() / t->visibleLines() + 1);
        if (t->firstLine() + t->visibleLines() >= t->lineCount()) at = pages;
        page->text = std::to_string(at) + " / " + std::to_string(pages);
    }
}

}  // namespace ads
