#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/TextureRef.h"

namespace hv {
class AudioSource;
class GuiTexture;
class UiImage;
class UiText;
}  // namespace hv

namespace game {

class Write;

/// The win dialog on "WinBox". A second after the jingle it opens with the result line, the
/// goals and the stars earned, records the rating (the best per mission, the improvement added
/// to the star total) and lets the stars grow and spin in.
class WinGui : public hv::Component {
public:
    // Set in the scene.
    hv::Ref<hv::UiImage> Star1, Star2, Star3;
    hv::TextureRef StarOn, StarOff;
    hv::Ref<hv::AudioSource> audioWin;
    hv::Ref<hv::AudioSource> audioStar;
    hv::Ref<hv::UiText> myScore;
    hv::Ref<hv::UiText> goalScore2, goalScore1, goalScore3;
    hv::Ref<hv::GameObject> IASi6;

    static constexpr float kDialogDelay = 1.0f;
    static constexpr float kStarsDelay = 0.5f;

    /// true: the mission was won (jingle now, dialog in a second); false: the player leaves.
    void showWin(bool yes);

    /// Records `Config::winNbStar` for the current mission when it beats the stored best:
    /// the key "mission_" + id takes it and the star total grows by the difference.
    static void RecordRating();

    int stepDraw() const { return StepDraw; }
    float starAnimationTime() const { return scaleStar; }

    WinGui();
    void awake() override;
    void update() override;

private:
    void ShowWinDialog();
    void ShowStars();
    void resetStars(float scale);

    hv::Ref<Write> myWrite;
    hv::Ref<hv::GuiTexture> i6Ads;
    int StepDraw = 0;
    float scaleStar = 0;
};

/// Places the self-promotion image beside an open win or loss dialog and shows it: a square
/// of 250 × WR pixels, 6 × WR from the top-left corner of the screen.
void showSelfPromotion(const hv::Ref<hv::GameObject>& image, hv::Ref<hv::GuiTexture>& texture);

}  // namespace game
