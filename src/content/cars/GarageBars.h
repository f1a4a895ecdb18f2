#pragma once

namespace content {

/// How a car does on the flat test ground: what its garage bars are made from.
struct DrivingFigures {
    float t80 = 0;     ///< seconds from rest to 80 km/h at full throttle
    float topKmh = 0;  ///< the top speed it reaches, km/h
    float grip = 0;    ///< sideways acceleration (units/s²) it holds at full lock around 60 km/h
};

/// The garage's three bars, 0 to 100.
struct GarageBars {
    float acc = 0;
    float speed = 0;
    float hand = 0;
};

/// The bars from the figures, the same rule for every car: each bar is a straight line of its
/// figure, rounded to a whole number and kept within 0 to 100. 4.6 s to 80 km/h is an empty
/// acceleration bar and 1.6 s a full one; 100 km/h an empty speed bar and 225 km/h a full one;
/// 4.5 units/s² of grip an empty handling bar and 27.5 a full one.
GarageBars garageBars(const DrivingFigures& f);

}  // namespace content
