/*
 * Small helpers given to QML: text formatting and field filtering that forward to the model's
 * functions, a damped spring turned into an easing curve and a duration, and a deferred first
 * focus for a text field. The focus request marks the field with dynamic properties, so this
 * helper focuses a field at most once and never queues two requests for it. Each try waits for the
 * event loop and tries again while the field has no window or is hidden.
 */
#include "Vornabel/App/ControlsSupport.hpp"

#include <QQuickWindow>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "Vornabel/Art/RoundedFont.hpp"
#include "Vornabel/Model/CoinText.hpp"
#include "Vornabel/Model/ElapsedText.hpp"
#include "Vornabel/Model/TextFieldFilter.hpp"

namespace vornabel {
namespace {

constexpr const char* kDidFocus = "_vornabelDidFocus";
constexpr const char* kFocusPending = "_vornabelFocusPending";

}  // namespace

QString AppTheme::roundedFamily() { return RoundedFont::family(); }

QString Formats::coinText(qint64 count, bool isSigned) const {
    return QString::fromStdString(vornabel::coinText(count, isSigned));
}

QString Formats::elapsedText(double seconds) const { return QString::fromStdString(vornabel::elapsedText(seconds)); }

// Step response of a spring with period `response`. It is critically damped at damping 1 or more
// and underdamped below that; it starts at 0 and tends to 1.
double Spring::value(double response, double damping, double t) {
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = std::clamp(damping, 0.0, 1.0);
    if (zeta >= 1.0) return 1 - std::exp(-omega * t) * (1 + omega * t);
    const double wd = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * t) * (std::cos(wd * t) + zeta * omega / wd * std::sin(wd * t));
}

double Spring::settleTime(double response, double damping) {
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = std::clamp(damping, 0.05, 1.0);
    // Time for the envelope e^(-ζωt) to fall to 1/1000. For example, response 0.5 and damping 1
    // give ω ≈ 12.57 and about 0.55 s. Damping is floored at 0.05 so an undamped spring still
    // ends.
    return std::log(1000.0) / (zeta * omega);
}

QEasingCurve Spring::curve(double response, double damping) const {
    // The spring sampled into a smooth spline over its settle time.
    const double total = settleTime(response, damping);
    constexpr int segments = 24;
    QEasingCurve curve(QEasingCurve::BezierSpline);
    const auto at = [&](double x) { return value(response, damping, x * total); };
    const auto slope = [&](double x) {
        const double h = 1e-4;
        // A central difference, made one-sided at the ends of [0, 1].
        return (at(std::min(1.0, x + h)) - at(std::max(0.0, x - h))) / (std::min(1.0, x + h) - std::max(0.0, x - h));
    };
    for (int i = 0; i < segments; ++i) {
        const double x0 = static_cast<double>(i) / segments;
        const double x1 = static_cast<double>(i + 1) / segments;
        const double dx = (x1 - x0) / 3;
        const double y0 = at(x0);
        // The last point is pinned to 1 so the curve ends exactly at its target, even though the
        // spring is only within 1/1000 of it.
        const double y1 = i + 1 == segments ? 1.0 : at(x1);
        // Control points a third of the way along each segment, set on the sampled slopes, make
        // neighbouring segments meet with the same slope.
        curve.addCubicBezierSegment(QPointF(x0 + dx, y0 + slope(x0) * dx), QPointF(x1 - dx, y1 - slope(x1) * dx),
                                    QPointF(x1, y1));
    }
    return curve;
}

int Spring::duration(double response, double damping) const {
    // Milliseconds; the 0.5497 s settle time above rounds to 550.
    return static_cast<int>(std::lround(settleTime(response, damping) * 1000));
}

QString TextFieldSupport::filtered(const QString& text, bool isNumeric, int maxLength) const {
    return QString::fromStdString(filteredFieldText(text.toStdString(), isNumeric, maxLength));
}

void TextFieldSupport::requestInitialFocus(QQuickItem* field) {
    // Nothing happens for a null field, for one this helper already focused, or for one with a try
    // already queued.
    if (!field || field->property(kDidFocus).toBool() || field->property(kFocusPending).toBool()) return;
    field->setProperty(kFocusPending, true);
    attempt(field, kFocusRetries);
}

void TextFieldSupport::attempt(QPointer<QQuickItem> field, int attemptsLeft) {
    QPointer<TextFieldSupport> self(this);
    // Runs on a later pass of the event loop. The self pointer skips the work if this helper was
    // destroyed, and the field pointer skips it if the item was deleted.
    QTimer::singleShot(0, this, [self, field, attemptsLeft] {
        if (!self) return;
        if (!field) return;
        if (field->window() && field->isVisible()) {
            field->forceActiveFocus();
            field->setProperty(kDidFocus, true);
            field->setProperty(kFocusPending, false);
        } else if (attemptsLeft >= 1) {
            self->attempt(field, attemptsLeft - 1);
        } else {
            field->setProperty(kFocusPending, false);
        }
    });
}

}  // namespace vornabel
