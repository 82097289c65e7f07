// ShortestText is fmt's shortest round-trip form. ParseDecimal checks the grammar itself, so that
// every library accepts the same texts (hexadecimal floats, "inf" and "nan" never reach a
// conversion), then converts with the classic locale's stream, which rounds correctly and ignores
// the user's decimal separator.
#include "engine/core/FloatText.h"

#include <fmt/format.h>

#include <cmath>
#include <locale>
#include <sstream>

namespace sh {

std::string ShortestText(float value) { return fmt::format("{}", value); }

bool ParseDecimal(std::string_view text, float& value) {
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    const size_t mantissaStart = i;
    size_t mantissaDigits = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) return false;
    const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    if (i != text.size()) return false;

    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    float read = 0.0f;
    if (!(in >> read) || !std::isfinite(read)) return false;
    if (read == 0.0f && mantissa.find_first_of("123456789") != std::string_view::npos) return false;
    value = read;
    return true;
}

}  // namespace sh
