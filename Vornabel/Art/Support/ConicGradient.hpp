// Angular gradients of the design run clockwise on screen from three o'clock;
// Qt's conical gradient runs the other way, so the stops are mirrored.
#pragma once

#include <QColor>
#include <QConicalGradient>
#include <QPointF>
#include <vector>

namespace vornabel {

// Colours spread evenly over the full turn; no colours give a clear gradient.
[[nodiscard]] inline QConicalGradient clockwiseConic(QPointF center, const std::vector<QColor>& colors) {
    QConicalGradient g(center, 0);
    if (colors.empty()) {
        g.setColorAt(0, Qt::transparent);
        g.setColorAt(1, Qt::transparent);
        return g;
    }
    if (colors.size() == 1) {
        g.setColorAt(0, colors.front());
        g.setColorAt(1, colors.front());
        return g;
    }
    const double last = static_cast<double>(colors.size() - 1);
    for (std::size_t i = 0; i < colors.size(); ++i) g.setColorAt(1.0 - static_cast<double>(i) / last, colors[i]);
    return g;
}

}  // namespace vornabel
