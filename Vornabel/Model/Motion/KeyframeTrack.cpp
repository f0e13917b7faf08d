#include "Vornabel/Model/Motion/KeyframeTrack.hpp"

#include <cmath>
#include <utility>

namespace vornabel {

namespace {

bool isSmooth(const Keyframe& k) { return k.kind == Keyframe::Kind::cubic && k.duration > 0; }

}  // namespace

KeyframeTrack::KeyframeTrack(double initial, std::vector<Keyframe> keyframes)
    : initial_(initial), keyframes_(std::move(keyframes)) {
    for (auto& k : keyframes_)
        if (k.kind == Keyframe::Kind::jump || !(k.duration > 0) || !std::isfinite(k.duration)) k.duration = 0;
    segments_.resize(keyframes_.size());
    double time = 0;
    double value = initial_;
    for (std::size_t i = 0; i < keyframes_.size(); ++i) {
        segments_[i].start = time;
        segments_[i].from = value;
        time += keyframes_[i].duration;
        value = keyframes_[i].value;
    }
    duration_ = time;

    // Tangents of each run of cubic keyframes: the run passes through its start
    // value and every keyframe value; inner points take the slope between their
    // neighbours, the two ends are at rest.
    for (std::size_t i = 0; i < keyframes_.size();) {
        if (!isSmooth(keyframes_[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < keyframes_.size() && isSmooth(keyframes_[end])) ++end;
        // Points 0 … (end − i): times and values along the run.
        std::vector<double> times{segments_[i].start};
        std::vector<double> values{segments_[i].from};
        for (std::size_t k = i; k < end; ++k) {
            times.push_back(segments_[k].start + keyframes_[k].duration);
            values.push_back(keyframes_[k].value);
        }
        std::vector<double> slopes(times.size(), 0.0);
        for (std::size_t p = 1; p + 1 < times.size(); ++p) {
            const double span = times[p + 1] - times[p - 1];
            slopes[p] = span > 0 ? (values[p + 1] - values[p - 1]) / span : 0.0;
        }
        for (std::size_t k = i; k < end; ++k) {
            segments_[k].slopeFrom = slopes[k - i];
            segments_[k].slopeTo = slopes[k - i + 1];
        }
        i = end;
    }
}

double KeyframeTrack::finalValue() const { return keyframes_.empty() ? initial_ : keyframes_.back().value; }

double KeyframeTrack::value(double t) const {
    if (!(t >= 0)) return initial_;  // before the start, and NaN
    double current = initial_;
    for (std::size_t i = 0; i < keyframes_.size(); ++i) {
        const Keyframe& k = keyframes_[i];
        const Segment& s = segments_[i];
        if (t < s.start) break;
        if (k.duration == 0 || t >= s.start + k.duration) {
            current = k.value;
            continue;
        }
        const double u = (t - s.start) / k.duration;
        if (k.kind == Keyframe::Kind::linear) return s.from + (k.value - s.from) * u;
        // Cubic Hermite between the two key values with the run's tangents.
        const double u2 = u * u;
        const double u3 = u2 * u;
        const double h00 = 2 * u3 - 3 * u2 + 1;
        const double h10 = u3 - 2 * u2 + u;
        const double h01 = -2 * u3 + 3 * u2;
        const double h11 = u3 - u2;
        return h00 * s.from + h10 * k.duration * s.slopeFrom + h01 * k.value + h11 * k.duration * s.slopeTo;
    }
    return current;
}

}  // namespace vornabel
