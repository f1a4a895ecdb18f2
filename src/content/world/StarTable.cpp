/*
 * Keeps the hidden stars' numbers, spots, heights and hints in one constant table, which callers
 * read through a reference.
 */
#include "content/world/StarTable.h"

namespace content::world {

// Built on the first call and kept until the program ends, so the reference stays valid. Star n
// sits at index n - 1.
const std::array<StarPlacement, 10>& starTable() {
    static const std::array<StarPlacement, 10> table = {{
        {1, {155, 372}, 1.6f, "behind the church"},
        {2, {-730, 262}, 1.6f, "on the east bank under the long bridge"},
        {3, {1030, 492}, 1.6f, "at the northern end of the runway"},
        {4, {82, -936}, 1.6f, "behind the barn"},
        {5, {-625, -790}, 1.6f, "on the lake shore below the lake road"},
        {6, {-1080, 742}, 1.6f, "behind the temple"},
        {7, {300, 1030}, 1.6f, "in the wheat field north of the ring"},
        {8, {480, -262}, 1.6f, "on top of the eastern downs"},
        {9, {-985, -402}, 1.6f, "past the end of the lookout road"},
        {10, {600, 450}, 1.6f, "in the middle of the eastern copse"},
    }};
    return table;
}

}  // namespace content::world
