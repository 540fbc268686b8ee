#include "protocol/RecordJson.h"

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
    bool string(string_t& value) override
    {
        if (stack.empty()) {
            ok = false;
            return false;
        }
        SaxFrame& top = stack.back();
        if (top.What == SaxFrame::Kind::Record) {
            if (top.Selected && !top.Selected->String(top.Target, std::move(value)))
                ok = false;
        } else if (top.What == SaxFrame::Kind::Array) {
            if (!top.ElementString(top.Target, std::move(value)))
                ok = false;
        }
        return true;
    }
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

// A strict JSON reader (RFC 8259, as nlohmann's parser accepts it: a leading UTF-8 byte-order
// mark is skipped, strings must be valid UTF-8 and escapes must pair their surrogates, numbers
// that overflow a double are errors) that feeds the same events to a SaxReader. It is several
// times faster than the general parser, which matters for duel snapshots; nesting is tracked on
// a heap stack, so deep input cannot exhaust the call stack.
class FastParser {
public:
    FastParser(std::string_view text, SaxReader& reader)
        : p(text.data())
        , end(text.data() + text.size())
        , sax(reader)
    {
    }

    bool Run()
    {
        if (end - p >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB
            && static_cast<unsigned char>(p[2]) == 0xBF)
            p += 3;
        std::vector<char> open; // '{' or '[' per level
        Space();
        if (!Value(open))
            return false;
        while (!open.empty()) {
            Space();
            if (p == end)
                return false;
            char closer = open.back() == '{' ? '}' : ']';
            if (*p == closer) {
                ++p;
                open.pop_back();
                fresh = false;
                if (!(closer == '}' ? sax.end_object() : sax.end_array()))
                    return false;
                continue;
            }
            if (fresh) {
                fresh = false; // the first member needs no comma
            } else {
                if (*p != ',')
                    return false;
                ++p;
                Space();
            }
            if (open.back() == '{' && !Key())
                return false;
            if (!Value(open))
                return false;
        }
        Space();
        return p == end;
    }

private:
    void Space()
    {
        while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }

    bool Key()
    {
        if (p == end || *p != '"' || !String())
            return false;
        if (!sax.key(text))
            return false;
        Space();
        if (p == end || *p != ':')
            return false;
        ++p;
        Space();
        return true;
    }

    // One value. An opening bracket is only pushed: its members are read by Run's loop, so
    // nesting never recurses.
    bool Value(std::vector<char>& open)
    {
        if (p == end)
            return false;
        fresh = false;
        switch (*p) {
        case '{':
            ++p;
            open.push_back('{');
            fresh = true;
            return sax.start_object(static_cast<std::size_t>(-1));
        case '[':
            ++p;
            open.push_back('[');
            fresh = true;
            return sax.start_array(static_cast<std::size_t>(-1));
        case '"':
            return String() && sax.string(text);
        case 't':
            return Literal("true") && sax.boolean(true);
        case 'f':
            return Literal("false") && sax.boolean(false);
        case 'n':
            return Literal("null") && sax.null();
        default:
            return Number();
        }
    }

    bool Literal(std::string_view word)
    {
        if (static_cast<std::size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word)
            return false;
        p += word.size();
        return true;
    }

    static int Hex(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool Hex4(unsigned& out)
    {
        if (end - p < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int h = Hex(p[i]);
            if (h < 0)
                return false;
            out = out * 16 + static_cast<unsigned>(h);
        }
        p += 4;
        return true;
    }

    void Append(unsigned cp)
    {
        if (cp < 0x80) {
            text.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // One UTF-8 sequence starting at p (not ASCII), copied when well formed.
    bool Utf8()
    {
        auto b = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p[i]); };
        auto cont = [&](std::ptrdiff_t i) { return (b(i) & 0xC0) == 0x80; };
        unsigned char c = b(0);
        std::ptrdiff_t n;
        if (c >= 0xC2 && c <= 0xDF)
            n = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 4;
        else
            return false;
        if (end - p < n)
            return false;
        for (std::ptrdiff_t i = 1; i < n; ++i)
            if (!cont(i))
                return false;
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F) || (c == 0xF0 && b(1) < 0x90)
            || (c == 0xF4 && b(1) > 0x8F))
            return false;
        text.append(p, static_cast<std::size_t>(n));
        p += n;
        return true;
    }

    bool String()
    {
        ++p; // the opening quote
        text.clear();
        while (true) {
            const char* run = p;
            while (p != end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20
                && static_cast<unsigned char>(*p) < 0x80)
                ++p;
            text.append(run, static_cast<std::size_t>(p - run));
            if (p == end)
                return false;
            unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                if (!Utf8())
                    return false;
                continue;
            }
            // A backslash.
            ++p;
            if (p == end)
                return false;
            char e = *p++;
            switch (e) {
            case '"':
                text.push_back('"');
                break;
            case '\\':
                text.push_back('\\');
                break;
            case '/':
                text.push_back('/');
                break;
            case 'b':
                text.push_back('\b');
                break;
            case 'f':
                text.push_back('\f');
                break;
            case 'n':
                text.push_back('\n');
                break;
            case 'r':
                text.push_back('\r');
                break;
            case 't':
                text.push_back('\t');
                break;
            case 'u': {
                unsigned cp;
                if (!Hex4(cp))
                    return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return false; // a low surrogate first
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low;
                    if (end - p < 2 || p[0] != '\\' || p[1] != 'u')
                        return false;
                    p += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                Append(cp);
                break;
            }
            default:
                return false;
            }
        }
    }

    bool Number()
    {
        const char* start = p;
        bool negative = false;
        if (p != end && *p == '-') {
            negative = true;
            ++p;
        }
        auto digit = [&] { return p != end && *p >= '0' && *p <= '9'; };
        if (!digit())
            return false;
        if (*p == '0') {
            ++p;
        } else {
            while (digit())
                ++p;
        }
        bool integral = true;
        if (p != end && *p == '.') {
            integral = false;
            ++p;
            if (!digit())
                return false;
            while (digit())
                ++p;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-'))
                ++p;
            if (!digit())
                return false;
            while (digit())
                ++p;
        }
        if (integral) {
            if (negative) {
                std::int64_t value = 0;
                auto r = std::from_chars(start, p, value);
                if (r.ec == std::errc() && r.ptr == p)
                    return sax.number_integer(value);
            } else {
                std::uint64_t value = 0;
                auto r = std::from_chars(start, p, value);
                if (r.ec == std::errc() && r.ptr == p)
                    return sax.number_unsigned(value);
            }
            // Too large for 64 bits: read as a float, as the general parser does.
        }
        double value = 0.0;
        auto r = std::from_chars(start, p, value);
        if (r.ec == std::errc::result_out_of_range) {
            // from_chars reports underflow too; strtod tells the two apart.
            std::string copy(start, p);
            value = std::strtod(copy.c_str(), nullptr);
        } else if (r.ec != std::errc() || r.ptr != p) {
            return false;
        }
        if (!std::isfinite(value))
            return false;
        return sax.number_float(value, empty);
    }

    const char* p;
    const char* end;
    SaxReader& sax;
    std::string text;
    const std::string empty;
    bool fresh { false }; // just opened a container: no comma before its first member
};

bool SaxDecode(std::string_view text, SaxFrame root)
{
    SaxReader reader(root);
    FastParser parser(text, reader);
    return parser.Run() && reader.Ok();
}

} // namespace detail

Json ParseJson(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

} // namespace protocol
