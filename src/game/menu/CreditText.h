#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

/// One line of the credits page: its place in steps of 0.9 heading heights from the middle of
/// the screen, its style and its text.
struct CreditLine {
    int k;
    const char* style;
    const char* text;
};

/// Draws the credits page in the GUI pass: eight centred lines, headings and credits, stacked
/// around the vertical middle of the screen. The scene places it where the credits are shown.
class CreditText : public hv::Component {
public:
    int sizeTitre = 30;  ///< heading font size, pixels
    int sizeText = 20;   ///< credit font size, pixels

    /// The eight lines, top to bottom.
    static const std::array<CreditLine, 8>& lines();

    void start() override;
    void onGUI() override;
};

}  // namespace game
