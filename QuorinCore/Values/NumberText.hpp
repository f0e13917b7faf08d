// Numbers written as printf("%.Nf") writes them in the C locale, with every
// digit of a finite number however large.
#pragma once

#include <string>

namespace quorin {

// `value` with exactly `precision` fraction digits (0 gives no point); "nan",
// "inf" and "-inf" for values that are not finite.
[[nodiscard]] std::string fixedText(double value, int precision);
void appendFixedText(std::string& out, double value, int precision);

}  // namespace quorin
