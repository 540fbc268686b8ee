#pragma once
// Numbers as players in Brazil read them ("pt-BR"): "." groups thousands, ","
// marks decimals, percents are whole numbers followed by "%". Halves round
// away from zero, as the platform's own formatting does.
#include <string>

namespace engine {

class PtBr {
public:
    // "N0": 1234567 -> "1.234.567", -1234 -> "-1.234".
    static std::string Integer(long long value);
    // "N<decimals>": 1234.5 with 2 -> "1.234,50".
    static std::string Number(double value, int decimals);
    // "P<decimals>" of a fraction: 0.5 -> "50%", 0.125 with 1 -> "12,5%".
    static std::string Percent(double fraction, int decimals = 0);
    // Zero-padded to at least `digits` digits, no grouping ("{0:00}": 7 -> "07").
    static std::string Padded(long long value, int digits);
};

} // namespace engine
