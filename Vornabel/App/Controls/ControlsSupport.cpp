/*
 * Backs the QML singletons: the text calls convert between QString and std::string around model
 * functions, Spring turns a (response, damping) pair into a closed-form step response, a settle
 * time, an easing curve and a duration, and TextFieldSupport filters field text and tries to focus
 * a field over several turns of the event loop. The focus state sits in two dynamic properties on
 * the field itself, one marking a finished focus and the other a try in flight.
 */
#include "Vornabel/App/Controls/ControlsSupport.hpp"

#include <QQuickWindow>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "Vornabel/Art/Support/RoundedFont.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Shell/ElapsedText.hpp"
#include "Vornabel/Model/Shell/TextFieldFilter.hpp"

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

// omega comes from the period: response 0.25 gives about 25.13 rad/s. At damping 1 the critically
// damped form is used, below it the underdamped one with frequency wd.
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
    // The envelope e^(-zeta·omega·t) falls to 1/1000: response 0.25 and damping 0.7 give 6.908 /
    // 17.59 ≈ 0.393 s. The floor of 0.05 keeps an undamped spring's time finite.
    return std::log(1000.0) / (zeta * omega);
}

namespace {

// The spring as an easing over its settle time. Qt takes a plain function, so
// each (response, damping) pair the controls use gets one.
template <int responseMs, int dampingPercent>
qreal springEasing(qreal progress) {
    constexpr double response = responseMs / 1000.0;
    constexpr double damping = dampingPercent / 100.0;
    // Progress 0..1 maps onto 0..settleTime; the end is pinned to exactly 1, since at its settle
    // time the spring is only within 0.1 %.
    if (progress >= 1.0) return 1.0;
    return Spring::value(response, damping, progress * Spring::settleTime(response, damping));
}

struct SpringEntry {
    double response;
    double damping;
    QEasingCurve::EasingFunction function;
};

constexpr SpringEntry kSprings[] = {
    {0.25, 0.7, &springEasing<250, 70>},   // the buttons' press
    {0.22, 0.55, &springEasing<220, 55>},  // the text field's pulse
};

}  // namespace

QEasingCurve Spring::curve(double response, double damping) const {
    for (const auto& entry : kSprings) {
        // Only pairs in kSprings get the spring shape, matched within 1e-9; any other pair falls
        // back to OutBack.
        if (std::abs(entry.response - response) < 1e-9 && std::abs(entry.damping - damping) < 1e-9) {
            QEasingCurve curve;
            curve.setCustomType(entry.function);
            return curve;
        }
    }
    return QEasingCurve(QEasingCurve::OutBack);
}

int Spring::duration(double response, double damping) const {
    // Rounded milliseconds: 0.25 with 0.7 gives 393.
    return static_cast<int>(std::lround(settleTime(response, damping) * 1000));
}

QString TextFieldSupport::filtered(const QString& text, bool isNumeric, int maxLength, bool digitsOnly) const {
    return QString::fromStdString(filteredFieldText(text.toStdString(), isNumeric, maxLength, digitsOnly));
}

void TextFieldSupport::requestInitialFocus(QQuickItem* field) {
    // Null fields, fields already focused and fields with a try in flight are ignored, so repeated
    // requests never stack retries.
    if (!field || field->property(kDidFocus).toBool() || field->property(kFocusPending).toBool()) return;
    field->setProperty(kFocusPending, true);
    attempt(field, kFocusRetries);
}

void TextFieldSupport::attempt(QPointer<QQuickItem> field, int attemptsLeft) {
    // If the singleton or the field is destroyed before the timer fires, the try ends quietly.
    QPointer<TextFieldSupport> self(this);
    // A zero-delay timer waits one turn of the event loop, by which the field may have reached a
    // visible window.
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
            // Out of tries, only the pending mark is cleared, so a later request may start again.
            field->setProperty(kFocusPending, false);
        }
    });
}

}  // namespace vornabel
