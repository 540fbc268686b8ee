#include "protocol/RecordJson.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace protocol {

namespace {

// A whole number held as an integer or as a float with no fraction (some writers send 3.0).
template <typename Int> bool ReadInteger(const Json& value, Int& out)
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

class Node {
public:
    explicit Node(simdjson::dom::element value)
        : Value(value)
    {
    }
    simdjson::dom::element Value;
};

namespace {

// A whole number held as an integer or as a float with no fraction (some writers send 3.0).
template <typename Int> bool ReadIntegerNode(const Node& node, Int& out)
{
    using Limits = std::numeric_limits<Int>;
    const auto& value = node.Value;
    switch (value.type()) {
    case simdjson::dom::element_type::UINT64: {
        std::uint64_t v = 0;
        if (value.get_uint64().get(v) || v > static_cast<std::uint64_t>(Limits::max()))
            return false;
        out = static_cast<Int>(v);
        return true;
    }
    case simdjson::dom::element_type::INT64: {
        std::int64_t v = 0;
        if (value.get_int64().get(v) || v < static_cast<std::int64_t>(Limits::min())
            || v > static_cast<std::int64_t>(Limits::max()))
            return false;
        out = static_cast<Int>(v);
        return true;
    }
    case simdjson::dom::element_type::DOUBLE: {
        double v = 0.0;
        if (value.get_double().get(v))
            return false;
        // The bounds are exact powers of two, so the comparison is exact in double.
        if (!std::isfinite(v) || std::trunc(v) != v || v < static_cast<double>(Limits::min())
            || v >= -static_cast<double>(Limits::min()))
            return false;
        out = static_cast<Int>(v);
        return true;
    }
    default:
        return false;
    }
}

template <typename Text> bool ReadTextNode(const Node& node, Text& out)
{
    std::string_view text;
    if (node.Value.get_string().get(text))
        return false;
    out = std::string(text);
    return true;
}

// One parser per thread, kept between reads so its buffers are reused: a reply of a size seen
// before is parsed without touching the heap. Texts above this size get a parser of their own,
// so one unusually large text does not leave its buffers held for the rest of the run.
constexpr std::size_t KeptParserLimit = std::size_t(1) << 20;

simdjson::dom::parser& ThreadParser() noexcept
{
    thread_local simdjson::dom::parser parser;
    return parser;
}

} // namespace

bool IsObject(const Node& node) { return node.Value.type() == simdjson::dom::element_type::OBJECT; }

bool IsArray(const Node& node) { return node.Value.type() == simdjson::dom::element_type::ARRAY; }

bool ReadNode(const Node& node, std::optional<std::string>& out) { return ReadTextNode(node, out); }

bool ReadNode(const Node& node, std::string& out) { return ReadTextNode(node, out); }

bool ReadNode(const Node& node, std::int32_t& out) { return ReadIntegerNode(node, out); }

bool ReadNode(const Node& node, std::int64_t& out) { return ReadIntegerNode(node, out); }

bool ReadNode(const Node& node, float& out)
{
    double wide = 0.0;
    switch (node.Value.type()) {
    case simdjson::dom::element_type::INT64:
        wide = static_cast<double>(std::int64_t(node.Value.get_int64().value_unsafe()));
        break;
    case simdjson::dom::element_type::UINT64:
        wide = static_cast<double>(std::uint64_t(node.Value.get_uint64().value_unsafe()));
        break;
    case simdjson::dom::element_type::DOUBLE:
        wide = node.Value.get_double().value_unsafe();
        break;
    default:
        return false;
    }
    auto v = static_cast<float>(wide);
    if (!std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool ReadNode(const Node& node, bool& out)
{
    bool v = false;
    if (node.Value.get_bool().get(v))
        return false;
    out = v;
    return true;
}

bool ReadObject(const Node& object, void* record, const FieldOps* fields, std::size_t count, Mode mode)
{
    simdjson::dom::object members;
    if (object.Value.get_object().get(members))
        return false;
    // Keys mostly arrive in the order the record declares them, so the search starts after the
    // field found last and wraps around.
    std::size_t next = 0;
    auto find = [&](std::string_view key) {
        for (std::size_t n = 0; n < count; ++n) {
            std::size_t index = next + n < count ? next + n : next + n - count;
            std::string_view name = fields[index].Name;
            if (name.size() == key.size() && name[0] == key[0] && name == key) {
                next = index + 1 < count ? index + 1 : 0;
                return index;
            }
        }
        return count; // an unknown key: skipped whole, not an error
    };
    if (mode == Mode::Strict) {
        for (auto member : members) {
            std::size_t index = find(member.key);
            // Null counts as missing.
            if (index != count && !member.value.is_null() && !fields[index].Read(record, Node(member.value), mode))
                return false;
        }
        return true;
    }
    // Lenient reads keep the last value of each key, as a tree would hold it.
    std::array<simdjson::dom::element, MaxFields> last;
    std::array<bool, MaxFields> seen {};
    for (auto member : members) {
        std::size_t index = find(member.key);
        if (index != count) {
            last[index] = member.value;
            seen[index] = true;
        }
    }
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i)
        if (seen[i] && !last[i].is_null() && !fields[i].Read(record, Node(last[i]), mode))
            ok = false;
    return ok;
}

bool ReadArray(const Node& array, void* items, bool (*element)(void* items, const Node& value, Mode mode), Mode mode)
{
    simdjson::dom::array elements;
    if (array.Value.get_array().get(elements))
        return false;
    bool ok = true;
    for (auto value : elements) {
        if (!element(items, Node(value), mode)) {
            if (mode == Mode::Strict)
                return false;
            ok = false;
        }
    }
    return ok;
}

bool ParseAndRead(std::string_view text, bool (*read)(const Node& root, void* record, Mode mode), void* record,
    Mode mode, bool& numberRefused)
{
    numberRefused = false;
    // A leading UTF-8 byte-order mark is not part of the document.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB
        && static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    simdjson::dom::parser ownParser; // allocates nothing unless used
    auto& parser = text.size() <= KeptParserLimit ? ThreadParser() : ownParser;
    // simdjson refuses nesting deeper than the depth it was sized for. Nesting costs no call
    // stack here (the parser keeps its own, and values under unknown keys are skipped in one
    // step), so the limit is what the text could hold at most: a level takes two bytes. That
    // keeps deep documents that are otherwise valid readable, as every other JSON reader in the
    // program reads them, at a memory cost in proportion to the text.
    const std::size_t depth = std::max<std::size_t>(simdjson::DEFAULT_MAX_DEPTH, text.size() / 2 + 1);
    if (parser.max_depth() < depth) {
        if (parser.allocate(std::max(parser.capacity(), text.size()), depth) != simdjson::SUCCESS)
            return false;
    }
    // The parser copies the text into its own padded buffer (reused from read to read), so it
    // never reads past the caller's bytes.
    simdjson::dom::element root;
    auto error = parser.parse(text.data(), text.size(), true).get(root);
    if (error) {
        numberRefused = error == simdjson::NUMBER_ERROR;
        return false;
    }
    return read(Node(root), record, mode);
}

} // namespace detail

Json ParseJson(std::string_view text)
{
    // No JSON text holds a NUL byte, but nlohmann's reader ends the input at the first one and
    // takes what came before it (a file padded with zeros after a crash would read as whole).
    if (text.find('\0') != std::string_view::npos)
        return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

} // namespace protocol
