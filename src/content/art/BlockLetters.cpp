/*
 * Builds short texts as flat rectangles in a mesh, from a built-in 3 by 5 cell font.
 * BlockText::add() centres the text using width(), looks up each character with glyphOf() and
 * merges its filled cells into larger quads. Characters advance by four cells, three for the glyph
 * and one for the gap, and width() and add() must agree on this or the text is no longer centred.
 */
#include "content/art/BlockLetters.h"

#include <array>

#include "content/art/ShapeKit.h"

namespace content::art {

namespace {

constexpr int kRows = 5, kCols = 3;
using Glyph = std::array<const char*, kRows>;  // top row first, '#' filled

const Glyph* glyphOf(char c) {
    struct Entry {
        char c;
        Glyph g;
    };
    static const Entry table[] = {
        {'A', {"###", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
        {'C', {"###", "#..", "#..", "#..", "###"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
        {'G', {"###", "#..", "#.#", "#.#", "###"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", "###"}},
        {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
        {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"###", "#.#", "###", "#..", "#.."}},
        {'Q', {"###", "#.#", "#.#", "###", "..#"}}, {'R', {"###", "#.#", "##.", "#.#", "#.#"}},
        {'S', {"###", "#..", "###", "..#", "###"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
        {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
        {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
        {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", "###", "..#", "###"}},
        {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
        {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", "..#", "..#"}},
        {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
        {'-', {"...", "...", "###", "...", "..."}}, {'<', {"..#", ".#.", "#..", ".#.", "..#"}},
        {'>', {"#..", ".#.", "..#", ".#.", "#.."}},
    };
    // Exact match, so lower-case letters and spaces find nothing and give null. The result points
    // into the static table and stays valid; callers don't own it.
    for (const Entry& e : table)
        if (e.c == c) return &e.g;
    return nullptr;
}

bool filled(const Glyph& g, int row, int col) {
    // Row 0 is the top and column 0 the start along the text. Nothing is range-checked here, so
    // callers test the bounds first.
    return g[static_cast<size_t>(row)][col] == '#';
}

}  // namespace

float BlockText::width(std::string_view text) const {
    // The last character has no gap after it: two characters take 2 * 4 - 1 = 7 cells. Without the
    // early return, the unsigned subtraction would wrap to a huge number for empty text.
    if (text.empty()) return 0;
    return cell * static_cast<float>(text.size() * (kCols + 1) - 1);
}

void BlockText::add(hv::MeshBuilder& mb, std::string_view text, hv::Vector3 centre) const {
    ShapeKit k(mb);
    // The bottom corner at the start of the text, half its width and 2.5 cells away from the
    // centre.
    const hv::Vector3 start = centre - along * (width(text) * 0.5f) - up * (cell * kRows * 0.5f);
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = glyphOf(text[i]);
        // A character without a glyph draws nothing but keeps its four cells, because the origin
        // is computed from the index.
        if (!g) continue;
        const hv::Vector3 origin = start + along * (cell * static_cast<float>(i * (kCols + 1)));
        // Each filled cell of a column joins the cells below it into one upright bar, so a
        // letter takes a few quads rather than one per cell.
        bool done[kRows][kCols] = {};
        for (int col = 0; col < kCols; ++col)
            for (int row = 0; row < kRows; ++row) {
                if (!filled(*g, row, col) || done[row][col]) continue;
                // Widen along the row first, then down while the same run repeats.
                int c1 = col;
                while (c1 + 1 < kCols && filled(*g, row, c1 + 1) && !done[row][c1 + 1])
                    ++c1;
                int r1 = row;
                // A lower row joins only if its whole run is filled, not yet drawn and doesn't go
                // on to the right. In 'L' the stem therefore covers rows 0 to 3 and stops above
                // the foot, which becomes a second quad three cells wide.
                auto runRepeats = [&](int r) {
                    for (int c = col; c <= c1; ++c)
                        if (!filled(*g, r, c) || done[r][c]) return false;
                    return (col == 0 || !filled(*g, r, col - 1) || done[r][col - 1]) &&
                           (c1 + 1 >= kCols || !filled(*g, r, c1 + 1));
                };
                while (r1 + 1 < kRows && runRepeats(r1 + 1))
                    ++r1;
                // Marking the covered cells keeps later passes of the scan from drawing them again
                // in overlapping quads.
                for (int r = row; r <= r1; ++r)
                    for (int c = col; c <= c1; ++c)
                        done[r][c] = true;
                const hv::Vector3 x0 = along * (cell * static_cast<float>(col));
                const hv::Vector3 x1 = along * (cell * static_cast<float>(c1 + 1));
                // Rows count downwards while `up` points upwards, hence the subtraction: the stem
                // of 'L' spans heights 5 to 1 and its foot, row 4, spans 1 to 0.
                const hv::Vector3 yTop = up * (cell * static_cast<float>(kRows - row));
                const hv::Vector3 yBottom = up * (cell * static_cast<float>(kRows - 1 - r1));
                k.quad(origin + x0 + yBottom, origin + x0 + yTop, origin + x1 + yTop,
                       origin + x1 + yBottom, outward);
            }
    }
}

}  // namespace content::art
