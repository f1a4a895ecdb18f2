#include "autoplay/AutoplayRun.h"

namespace autoplay::test {

// The obstacle courses in the parking lot and down the runway.
INSTANTIATE_TEST_SUITE_P(ObstacleCourses, AutoplayWins, ::testing::Values(18, 23),
                         [](const auto& p) { return "Mission" + std::to_string(p.param); });

}  // namespace autoplay::test
