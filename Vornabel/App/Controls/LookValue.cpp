/*
 * Converts the look's fields to the Qt types that QML reads.
 */
#include "Vornabel/App/Controls/LookValue.hpp"

#include <algorithm>
#include <limits>

namespace vornabel {

QString LookValue::explorer() const {
    const std::string_view raw = rawValue(look_.explorer);
    // The length is passed explicitly, since a string_view need not end in a null.
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

QString LookValue::title() const {
    const auto title = look_.title();
    return title ? QString::fromStdString(*title) : QString();
}

int LookValue::shineLevel() const {
    // Negative levels read as 0, and levels above int's range read as its maximum.
    return static_cast<int>(std::clamp<std::int64_t>(look_.shineLevel, 0, std::numeric_limits<int>::max()));
}

}  // namespace vornabel
