#include "protocol/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace protocol {

namespace {

// A whole number held as an integer or as a float with no fraction (some writers send 3.0).
template <typename Int>
bool ReadInteger(const Json& value, Int& out)
{
    using Limits = std::numeric_limits<Int>;
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max()))
            return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
            return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        // The bounds are exact powers of two, so the comparison is exact in double.
        if (!std::isfinite(v) || std::trunc(v) != v || v < static_cast<double>(Limits::min())
            || v >= -static_cast<double>(Limits::min()))
            return false;
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

} // namespace

bool ReadValue(const Json& value, std::optional<std::string>& out)
{
    if (!value.is_string())
        return false;
    out = value.get_ref<const std::string&>();
    return true;
}

bool ReadValue(const Json& value, std::string& out)
{
    if (!value.is_string())
        return false;
    out = value.get_ref<const std::string&>();
    return true;
}

bool ReadValue(const Json& value, std::int32_t& out) { return ReadInteger(value, out); }

bool ReadValue(const Json& value, std::int64_t& out) { return ReadInteger(value, out); }

bool ReadValue(const Json& value, float& out)
{
    if (!value.is_number())
        return false;
    auto v = static_cast<float>(value.get<double>());
    if (!std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool ReadValue(const Json& value, bool& out)
{
    if (!value.is_boolean())
        return false;
    out = value.get<bool>();
    return true;
}

OrderedJson WriteValue(const std::optional<std::string>& value)
{
    return value ? OrderedJson(*value) : OrderedJson(nullptr);
}

OrderedJson WriteValue(const std::string& value) { return OrderedJson(value); }

OrderedJson WriteValue(std::int32_t value) { return OrderedJson(value); }

OrderedJson WriteValue(std::int64_t value) { return OrderedJson(value); }

OrderedJson WriteValue(float value)
{
    // JSON has no NaN or infinity; a float that is not finite goes out as 0 rather than breaking
    // the whole body.
    if (!std::isfinite(value))
        return OrderedJson(0.0);
    // Widening 0.1f gives 0.10000000149011612; go through the float's own shortest text so the
    // service reads the number the game meant.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double wide = 0.0;
    std::from_chars(text, written.ptr, wide);
    return OrderedJson(wide);
}

OrderedJson WriteValue(bool value) { return OrderedJson(value); }

std::string DumpJson(const OrderedJson& value)
{
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

Json ParseJson(std::string_view text)
{
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

} // namespace protocol
