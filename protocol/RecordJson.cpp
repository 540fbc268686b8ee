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

namespace detail {

namespace {

class SaxReader final : public nlohmann::json_sax<Json> {
public:
    explicit SaxReader(SaxFrame root)
        : root(root)
    {
    }

    bool Ok() const { return ok && finished; }

    bool null() override { return Scalar(Json()); }
    bool boolean(bool value) override { return Scalar(Json(value)); }
    bool number_integer(number_integer_t value) override { return Scalar(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(Json(value)); }
    bool string(string_t& value) override { return Scalar(Json(std::move(value))); }
    bool binary(binary_t&) override { return Scalar(Json()); }

    bool start_object(std::size_t) override
    {
        if (stack.empty()) {
            if (started)
                return false;
            started = true;
            stack.push_back(root);
            return true;
        }
        return Open(true);
    }

    bool key(string_t& name) override
    {
        SaxFrame& top = stack.back();
        if (top.What != SaxFrame::Kind::Record)
            return true;
        top.Selected = nullptr;
        for (std::size_t i = 0; i < top.FieldCount; ++i)
            if (top.Fields[i].Name == name) {
                top.Selected = &top.Fields[i];
                break;
            }
        return true;
    }

    bool end_object() override { return Close(); }

    bool start_array(std::size_t) override
    {
        if (stack.empty()) {
            ok = false;
            return false; // the reply is not an object
        }
        return Open(false);
    }

    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        ok = false;
        return false;
    }

private:
    bool Scalar(Json&& value)
    {
        if (stack.empty()) {
            ok = false;
            return false; // the reply is a bare value
        }
        SaxFrame& top = stack.back();
        switch (top.What) {
        case SaxFrame::Kind::Skip:
            return true;
        case SaxFrame::Kind::Record:
            // Unknown keys are ignored, and null counts as missing.
            if (top.Selected && !value.is_null() && !top.Selected->Scalar(top.Target, std::move(value)))
                ok = false;
            return true;
        case SaxFrame::Kind::Array:
            if (!top.ElementScalar(top.Target, std::move(value)))
                ok = false;
            return true;
        }
        return true;
    }

    bool Open(bool object)
    {
        SaxFrame& top = stack.back();
        SaxFrame nested;
        switch (top.What) {
        case SaxFrame::Kind::Skip:
            ++top.Depth;
            return true;
        case SaxFrame::Kind::Record:
            if (!top.Selected)
                break; // an unknown key: skipped, not an error
            if (object ? top.Selected->Object(top.Target, nested) : top.Selected->Array(top.Target, nested)) {
                stack.push_back(nested);
                return true;
            }
            ok = false;
            break;
        case SaxFrame::Kind::Array:
            if (object && top.ElementObject(top.Target, nested)) {
                stack.push_back(nested);
                return true;
            }
            ok = false;
            break;
        }
        SaxFrame skip;
        skip.What = SaxFrame::Kind::Skip;
        skip.Depth = 1;
        stack.push_back(skip);
        return true;
    }

    bool Close()
    {
        SaxFrame& top = stack.back();
        if (top.What == SaxFrame::Kind::Skip && --top.Depth > 0)
            return true;
        stack.pop_back();
        if (stack.empty())
            finished = true;
        return true;
    }

    SaxFrame root;
    std::vector<SaxFrame> stack;
    bool started { false };
    bool finished { false };
    bool ok { true };
};

} // namespace

bool SaxDecode(std::string_view text, SaxFrame root)
{
    SaxReader reader(root);
    bool parsed = Json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json, true);
    return parsed && reader.Ok();
}

} // namespace detail

Json ParseJson(std::string_view text)
{
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

} // namespace protocol
