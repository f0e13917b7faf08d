// A trigger value of a view: every change of its value starts something, while
// the value a view starts with starts nothing.
#pragma once

#include <cstdint>
#include <optional>

namespace vornabel {

class MotionTrigger {
public:
    // True when `value` differs from the value seen before; the first value only sets the baseline.
    bool change(std::int64_t value) {
        const bool changed = last_.has_value() && *last_ != value;
        last_ = value;
        return changed;
    }
    [[nodiscard]] std::optional<std::int64_t> value() const { return last_; }

private:
    std::optional<std::int64_t> last_;
};

}  // namespace vornabel
