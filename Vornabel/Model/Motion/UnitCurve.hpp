// Timing curves of animations as functions of progress 0…1.
#pragma once

namespace vornabel {

struct UnitCurve {
    // The cubic Bézier curve from (0, 0) to (1, 1) with control points (x1, y1)
    // and (x2, y2), read as y for a given x; x is clamped to 0…1.
    [[nodiscard]] static double bezier(double x1, double y1, double x2, double y2, double x);
    // The standard ease-out: control points (0, 0) and (0.58, 1).
    [[nodiscard]] static double easeOut(double x) { return bezier(0, 0, 0.58, 1, x); }
    // Progress of an ease-out animation of `duration` seconds, `elapsed` seconds after it began.
    [[nodiscard]] static double easeOut(double elapsed, double duration);
};

}  // namespace vornabel
