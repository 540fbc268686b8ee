/*
 * Writes numbers as text with "." between thousands and "," before decimals. Number and Percent go
 * through Fixed, which rounds the magnitude and puts the sign in front afterwards; Integer and
 * Padded work on whole-number digits and never pass through floating point.
 */
#include "engine/text/Format.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

std::string Group(std::string digits)
{
    std::string out;
    int count = 0;
    // Walks from the last digit: after 7, 6 and 5 of "1234567" a dot goes in before the 4 is
    // added.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0)
            out.insert(out.begin(), '.');
        out.insert(out.begin(), *it);
        ++count;
    }
    return out;
}

// value rounded to `decimals` places, half away from zero, then written with
// grouped whole digits and a decimal comma.
std::string Fixed(double value, int decimals, bool grouped)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value < 0 ? "-∞" : "∞");
    decimals = std::max(0, std::min(decimals, 15));
    double scale = std::pow(10.0, decimals);
    double scaled = std::round(std::fabs(value) * scale);
    bool negative = value < 0 && scaled != 0.0; // no "-0"
    std::string digits = fmt::format("{:.0f}", scaled);
    // Zeros are added until one whole digit is left: 0.05 with 2 decimals gives "5", then "005",
    // split into "0" and "05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(whole.size());
    std::string out = negative ? "-" : "";
    out += grouped ? Group(whole) : whole;
    if (decimals > 0)
        out += "," + fraction;
    return out;
}

} // namespace

std::string PtBr::Integer(long long value)
{
    std::string digits = fmt::format("{}", value);
    bool negative = !digits.empty() && digits[0] == '-';
    // The sign comes off first, or it would count as a digit and -123 would become "-.123".
    if (negative)
        digits.erase(0, 1);
    return (negative ? "-" : "") + Group(digits);
}

std::string PtBr::Number(double value, int decimals) { return Fixed(value, decimals, true); }

std::string PtBr::Percent(double fraction, int decimals) { return Fixed(fraction * 100.0, decimals, true) + "%"; }

std::string PtBr::Padded(long long value, int digits)
{
    // Negating as unsigned also works for the smallest long long, whose magnitude does not fit the
    // signed type.
    unsigned long long magnitude
        = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string text = fmt::format("{}", magnitude);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return (value < 0 ? "-" : "") + text;
}

} // namespace engine
