/*
 * Evaluates cubic timing curves anchored at (0, 0) and (1, 1). bezier first solves x(u) = x for
 * the curve parameter u, using Newton steps with a bisection fallback, then returns y(u) from the
 * same Bernstein formula fed the y control values. The two-argument easeOut turns elapsed and
 * total seconds into progress and passes it to the one-argument form, which calls bezier.
 */
#include "Vornabel/Model/Motion/UnitCurve.hpp"

#include <algorithm>
#include <cmath>

namespace vornabel {

namespace {

double coordinate(double p1, double p2, double u) {
    // B(u) with end points 0 and 1.
    const double v = 1 - u;
    return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
}

double slope(double p1, double p2, double u) {
    const double v = 1 - u;
    return 3 * v * v * p1 + 6 * v * u * (p2 - p1) + 3 * u * u * (1 - p2);
}

}  // namespace

double UnitCurve::bezier(double x1, double y1, double x2, double y2, double x) {
    if (!(x > 0)) return 0;
    if (x >= 1) return 1;
    // Newton steps from x itself, then bisection if they stray; x(u) rises monotonically.
    double u = x;
    for (int i = 0; i < 8; ++i) {
        const double error = coordinate(x1, x2, u) - x;
        if (std::abs(error) < 1e-12) return coordinate(y1, y2, u);
        const double d = slope(x1, x2, u);
        if (std::abs(d) < 1e-9) break;
        u -= error / d;
        if (u < 0 || u > 1) break;
    }
    double lo = 0;
    double hi = 1;
    u = x;
    for (int i = 0; i < 60; ++i) {
        const double value = coordinate(x1, x2, u);
        if (std::abs(value - x) < 1e-12) break;
        (value < x ? lo : hi) = u;
        u = (lo + hi) / 2;
    }
    return coordinate(y1, y2, u);
}

double UnitCurve::easeOut(double elapsed, double duration) {
    // A zero, negative or NaN duration acts as a step: 1 from elapsed 0 on, and 0 before that;
    // otherwise elapsed 0.5 of duration 2 gives easeOut(0.25).
    if (!(duration > 0)) return elapsed >= 0 ? 1.0 : 0.0;
    return easeOut(elapsed / duration);
}

}  // namespace vornabel
