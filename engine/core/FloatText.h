// Floats as text, both ways, the same on every standard library (the browser build's lacks the
// floating-point std::to_chars and std::from_chars).
//
// ShortestText writes the shortest decimal that reads back to the same float, in general form:
// plain notation for decimal exponents from -4 to 15 ("300", "67.5", "0.0001"), scientific outside
// ("1e+16", "1e-05"). ParseDecimal reads exactly the plain and scientific forms, never anything
// around them, and never gives a value that is not finite.
#pragma once
#include <string>
#include <string_view>

namespace sh {

std::string ShortestText(float value);

// Reads `text` as a whole: an optional "-", digits with an optional "." (at least one digit in
// all), an optional exponent ("e" or "E", an optional sign, digits). False, and `value` untouched,
// for anything else, for "nan" or "inf", and for a number too large for a float or so small that
// it would read as 0.
bool ParseDecimal(std::string_view text, float& value);

}  // namespace sh
