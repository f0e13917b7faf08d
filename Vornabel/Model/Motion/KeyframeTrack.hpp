// A track of keyframes for one animated number: jumps, straight runs and smooth
// runs, evaluated at any time so an animation and whatever trails behind it can
// sample the same motion.
#pragma once

#include <vector>

namespace vornabel {

struct Keyframe {
    enum class Kind { jump, linear, cubic };

    Kind kind = Kind::jump;
    double value = 0;
    double duration = 0;  // seconds; a jump takes none

    [[nodiscard]] static constexpr Keyframe jump(double value) { return {Kind::jump, value, 0}; }
    [[nodiscard]] static constexpr Keyframe linear(double value, double duration) {
        return {Kind::linear, value, duration};
    }
    [[nodiscard]] static constexpr Keyframe cubic(double value, double duration) {
        return {Kind::cubic, value, duration};
    }

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// The keyframes follow one another from time 0. Consecutive cubic keyframes form
// one smooth curve through their values (Catmull–Rom tangents over the real key
// times, at rest at both ends of the run). After the last keyframe the track keeps
// its last value; before time 0 it has its initial value.
class KeyframeTrack {
public:
    KeyframeTrack() = default;
    KeyframeTrack(double initial, std::vector<Keyframe> keyframes);

    [[nodiscard]] double duration() const { return duration_; }
    [[nodiscard]] double value(double t) const;
    [[nodiscard]] double initial() const { return initial_; }
    [[nodiscard]] double finalValue() const;
    [[nodiscard]] const std::vector<Keyframe>& keyframes() const { return keyframes_; }

private:
    struct Segment {
        double start = 0;      // time the keyframe begins
        double from = 0;       // value at its start
        double slopeFrom = 0;  // cubic only: value per second at its start
        double slopeTo = 0;    // and at its end
    };

    double initial_ = 0;
    double duration_ = 0;
    std::vector<Keyframe> keyframes_;
    std::vector<Segment> segments_;
};

}  // namespace vornabel
