#pragma once
// The one conversion from the core's UTF-8 texts to what Qt shows.
#include <QString>

#include <string_view>

namespace quorin {

inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace quorin
