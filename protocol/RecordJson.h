#pragma once
// The JSON mapping of the service's plain records. A record lists its fields once, in order, with
// VEXO_RECORD(Type, field, ...); the key of each field is its name. Writing emits every field in
// that order (an absent text or nested record as null). Reading is forgiving and never throws: a
// missing or null key keeps the field's default, undeclared keys are ignored, and a value of the
// wrong type also keeps the default but marks the read as not well formed, so a caller that needs
// a trustworthy reply can refuse it (Decode does) while a caller reading its own old file can
// take what is there.
//
// Field types: std::optional<std::string> (text, absent by default), std::int32_t (int),
// std::int64_t (long), float, bool, std::vector<T> of any of these or of records, and
// std::optional<R> of a record (a nested object, absent by default).
#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace protocol {

using Json = nlohmann::json; // what replies are read from
using OrderedJson = nlohmann::ordered_json; // what bodies are written as: keys in field order

// A text field: absent by default, and absent is not the same as empty.
using Text = std::optional<std::string>;

template <typename Owner, typename T> struct Field {
    const char* Name;
    T Owner::*Member;
};

template <typename R>
concept Record = requires(const R* r)
{
    RecordFields(r);
};

template <typename T> struct IsOptional : std::false_type {
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {
};
template <typename T> struct IsOptionalRecord : std::false_type {
};
template <typename T> struct IsVector : std::false_type {
};
template <typename T> struct IsVector<std::vector<T>> : std::true_type {
};

// Scalars. Each reader returns false (and leaves `out` alone) when the value has the wrong type
// or does not fit.
bool ReadValue(const Json& value, std::optional<std::string>& out);
bool ReadValue(const Json& value, std::string& out);
bool ReadValue(const Json& value, std::int32_t& out);
bool ReadValue(const Json& value, std::int64_t& out);
bool ReadValue(const Json& value, float& out);
bool ReadValue(const Json& value, bool& out);

OrderedJson WriteValue(const std::optional<std::string>& value);
OrderedJson WriteValue(const std::string& value);
OrderedJson WriteValue(std::int32_t value);
OrderedJson WriteValue(std::int64_t value);
OrderedJson WriteValue(float value); // the shortest decimal that reads back as the same float
OrderedJson WriteValue(bool value);

template <typename T>
requires Record<T>
struct IsOptionalRecord<std::optional<T>> : std::true_type {
};

template <Record R> bool FromJson(const Json& object, R& record);
template <Record R> OrderedJson ToJson(const R& record);

template <Record R> bool ReadValue(const Json& value, std::optional<R>& out)
{
    if (!value.is_object())
        return false;
    R record {};
    bool ok = FromJson(value, record);
    out = std::move(record);
    return ok;
}

template <typename T> bool ReadValue(const Json& value, std::vector<T>& out)
{
    if (!value.is_array())
        return false;
    std::vector<T> items;
    items.reserve(value.size());
    bool ok = true;
    for (const auto& element : value) {
        if constexpr (Record<T>) {
            if (!element.is_object()) {
                ok = false;
                continue;
            }
            T item {};
            ok = FromJson(element, item) && ok;
            items.push_back(std::move(item));
        } else {
            T item {};
            if (ReadValue(element, item))
                items.push_back(std::move(item));
            else
                ok = false;
        }
    }
    out = std::move(items);
    return ok;
}

template <Record R> OrderedJson WriteValue(const std::optional<R>& value)
{
    return value ? ToJson(*value) : OrderedJson(nullptr);
}

template <typename T> OrderedJson WriteValue(const std::vector<T>& values)
{
    OrderedJson array = OrderedJson::array();
    for (const auto& value : values) {
        if constexpr (Record<T>)
            array.push_back(ToJson(value));
        else
            array.push_back(WriteValue(value));
    }
    return array;
}

// Fills `record` from a JSON object. Returns false when `object` is not an object or some value
// had the wrong type; every readable field is filled either way.
template <Record R> bool FromJson(const Json& object, R& record)
{
    if (!object.is_object())
        return false;
    bool ok = true;
    std::apply(
        [&](const auto&... field) {
            auto readOne = [&](const auto& f) {
                auto it = object.find(f.Name);
                if (it == object.end() || it->is_null())
                    return;
                if (!ReadValue(*it, record.*(f.Member)))
                    ok = false;
            };
            (readOne(field), ...);
        },
        RecordFields(static_cast<const R*>(nullptr)));
    return ok;
}

template <Record R> OrderedJson ToJson(const R& record)
{
    OrderedJson object = OrderedJson::object();
    std::apply([&](const auto&... field) { ((object[field.Name] = WriteValue(record.*(field.Member))), ...); },
        RecordFields(static_cast<const R*>(nullptr)));
    return object;
}

// The compact JSON text of a record. Never throws on text that is not valid UTF-8 (names and
// chat come from players): each bad sequence becomes U+FFFD and the rest goes out as written.
std::string DumpJson(const OrderedJson& value);

template <Record R> std::string Encode(const R& record) { return DumpJson(ToJson(record)); }

// Parses text without throwing; a value that is not JSON comes back discarded.
Json ParseJson(std::string_view text);

namespace detail {

// Decoding straight from simdjson's parsed document into the record, without building a
// general JSON tree first: replies such as duel snapshots arrive many times a second. The rules
// are those of FromJson: unknown keys and null values are skipped, and a value of the wrong
// shape marks the read as not well formed. The document type stays inside RecordJson.cpp; the
// records only see it as a Node.
class Node;

enum class Mode {
    Strict, // the first value of the wrong shape ends the read: the record is refused anyway
    Lenient, // everything readable is read; as in a tree, the last of repeated keys counts
};

bool IsObject(const Node& node);
bool IsArray(const Node& node);
bool ReadNode(const Node& node, std::optional<std::string>& out);
bool ReadNode(const Node& node, std::string& out);
bool ReadNode(const Node& node, std::int32_t& out);
bool ReadNode(const Node& node, std::int64_t& out);
bool ReadNode(const Node& node, float& out);
bool ReadNode(const Node& node, bool& out);

struct FieldOps {
    std::string_view Name;
    bool (*Read)(void* record, const Node& value, Mode mode); // false: wrong shape somewhere
};

// The members of an object node into the record described by `fields` (at most MaxFields).
bool ReadObject(const Node& object, void* record, const FieldOps* fields, std::size_t count, Mode mode);
// Each element of an array node handed to `element` in order; false when any of them was.
bool ReadArray(const Node& array, void* items, bool (*element)(void* items, const Node& value, Mode mode), Mode mode);

inline constexpr std::size_t MaxFields = 40; // what VEXO_RECORD can declare

template <Record R> bool ReadRecord(const Node& object, R& record, Mode mode);

template <typename M> bool ReadMember(const Node& value, M& out, Mode mode)
{
    if constexpr (IsOptionalRecord<M>::value) {
        if (!IsObject(value))
            return false;
        typename M::value_type record {};
        bool ok = ReadRecord(value, record, mode);
        out = std::move(record);
        return ok;
    } else if constexpr (IsVector<M>::value) {
        using E = typename M::value_type;
        if (!IsArray(value))
            return false;
        M items;
        bool ok = ReadArray(
            value, &items,
            [](void* target, const Node& element, Mode elementMode) {
                auto& list = *static_cast<M*>(target);
                if constexpr (Record<E>) {
                    if (!IsObject(element))
                        return false;
                    E item {};
                    bool itemOk = ReadRecord(element, item, elementMode);
                    list.push_back(std::move(item));
                    return itemOk;
                } else {
                    E item {};
                    if (!ReadNode(element, item))
                        return false;
                    list.push_back(std::move(item));
                    return true;
                }
            },
            mode);
        out = std::move(items);
        return ok;
    } else {
        return ReadNode(value, out);
    }
}

template <Record R, std::size_t I> FieldOps MakeFieldOps()
{
    FieldOps ops;
    ops.Name = std::get<I>(RecordFields(static_cast<const R*>(nullptr))).Name;
    ops.Read = [](void* record, const Node& value, Mode mode) {
        auto field = std::get<I>(RecordFields(static_cast<const R*>(nullptr)));
        return ReadMember(value, static_cast<R*>(record)->*(field.Member), mode);
    };
    return ops;
}

template <Record R, std::size_t... I> auto MakeFieldTable(std::index_sequence<I...>)
{
    return std::array<FieldOps, sizeof...(I)> { MakeFieldOps<R, I>()... };
}

template <Record R> bool ReadRecord(const Node& object, R& record, Mode mode)
{
    using Fields = decltype(RecordFields(static_cast<const R*>(nullptr)));
    static_assert(std::tuple_size_v<Fields> <= MaxFields);
    static const auto table = MakeFieldTable<R>(std::make_index_sequence<std::tuple_size_v<Fields>> {});
    return ReadObject(object, &record, table.data(), table.size(), mode);
}

// The parse shared by every record: `read` is called with the root once the text is one
// well-formed JSON document; the result is false when it is not (or `read` says so). Sets
// `numberRefused` when what the parser refused was a number.
bool ParseAndRead(std::string_view text, bool (*read)(const Node& root, void* record, Mode mode), void* record,
    Mode mode, bool& numberRefused);

// Parses `text` and fills the record from its root object. Returns false when the text is not
// one JSON object or a value had the wrong type. simdjson refuses integers beyond 64 bits,
// which JSON allows (they read as floats); text it refuses for a number is therefore read
// through the general tree instead, which also refuses the numbers that are truly malformed.
template <Record R> bool DecodeInto(std::string_view text, R& record, Mode mode)
{
    bool numberRefused = false;
    bool ok = ParseAndRead(
        text,
        [](const Node& root, void* target, Mode rootMode) {
            return IsObject(root) && ReadRecord(root, *static_cast<R*>(target), rootMode);
        },
        &record, mode, numberRefused);
    if (numberRefused) {
        record = R {};
        return FromJson(ParseJson(text), record);
    }
    return ok;
}

} // namespace detail

// The record held in `text`, or nothing when the text is not a JSON object or any value in it
// has the wrong type for its field.
template <Record R> std::optional<R> Decode(std::string_view text)
{
    R record {};
    if (!detail::DecodeInto(text, record, detail::Mode::Strict))
        return std::nullopt;
    return record;
}

// The same through a parsed tree, for callers that already hold one.
template <Record R> std::optional<R> DecodeTree(const Json& parsed)
{
    R record {};
    if (!FromJson(parsed, record))
        return std::nullopt;
    return record;
}

// Forgiving read of text the program wrote itself: whatever is readable, defaults elsewhere.
template <Record R> R DecodeLenient(std::string_view text)
{
    R record {};
    detail::DecodeInto(text, record, detail::Mode::Lenient);
    return record;
}

} // namespace protocol

// VEXO_RECORD(Type, field, ...): declares the fields of Type in JSON order. Use at the namespace
// of Type, after its definition.
#define VEXO_RECORD(T, ...)                                                                                            \
    inline auto RecordFields(const T*) { return std::make_tuple(VEXO_RECORD_FIELDS_(T, __VA_ARGS__)); }

// Implementation of VEXO_RECORD: one Field per argument, up to 40.
#define VEXO_RECORD_FIELD_(T, f)                                                                                       \
    ::protocol::Field<T, decltype(T::f)> { #f, &T::f }
#define VEXO_RECORD_FE_1_(T, a) VEXO_RECORD_FIELD_(T, a)
#define VEXO_RECORD_FE_2_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_1_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_3_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_2_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_4_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_3_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_5_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_4_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_6_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_5_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_7_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_6_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_8_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_7_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_9_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_8_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_10_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_9_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_11_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_10_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_12_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_11_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_13_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_12_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_14_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_13_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_15_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_14_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_16_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_15_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_17_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_16_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_18_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_17_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_19_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_18_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_20_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_19_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_21_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_20_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_22_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_21_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_23_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_22_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_24_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_23_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_25_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_24_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_26_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_25_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_27_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_26_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_28_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_27_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_29_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_28_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_30_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_29_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_31_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_30_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_32_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_31_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_33_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_32_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_34_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_33_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_35_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_34_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_36_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_35_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_37_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_36_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_38_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_37_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_39_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_38_(T, __VA_ARGS__)
#define VEXO_RECORD_FE_40_(T, a, ...) VEXO_RECORD_FIELD_(T, a), VEXO_RECORD_FE_39_(T, __VA_ARGS__)
#define VEXO_RECORD_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20,   \
    _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, NAME, ...)     \
    NAME
#define VEXO_RECORD_FIELDS_(T, ...)                                                                                    \
    VEXO_RECORD_PICK_(__VA_ARGS__, VEXO_RECORD_FE_40_, VEXO_RECORD_FE_39_, VEXO_RECORD_FE_38_, VEXO_RECORD_FE_37_,     \
        VEXO_RECORD_FE_36_, VEXO_RECORD_FE_35_, VEXO_RECORD_FE_34_, VEXO_RECORD_FE_33_, VEXO_RECORD_FE_32_,            \
        VEXO_RECORD_FE_31_, VEXO_RECORD_FE_30_, VEXO_RECORD_FE_29_, VEXO_RECORD_FE_28_, VEXO_RECORD_FE_27_,            \
        VEXO_RECORD_FE_26_, VEXO_RECORD_FE_25_, VEXO_RECORD_FE_24_, VEXO_RECORD_FE_23_, VEXO_RECORD_FE_22_,            \
        VEXO_RECORD_FE_21_, VEXO_RECORD_FE_20_, VEXO_RECORD_FE_19_, VEXO_RECORD_FE_18_, VEXO_RECORD_FE_17_,            \
        VEXO_RECORD_FE_16_, VEXO_RECORD_FE_15_, VEXO_RECORD_FE_14_, VEXO_RECORD_FE_13_, VEXO_RECORD_FE_12_,            \
        VEXO_RECORD_FE_11_, VEXO_RECORD_FE_10_, VEXO_RECORD_FE_9_, VEXO_RECORD_FE_8_, VEXO_RECORD_FE_7_,               \
        VEXO_RECORD_FE_6_, VEXO_RECORD_FE_5_, VEXO_RECORD_FE_4_, VEXO_RECORD_FE_3_, VEXO_RECORD_FE_2_,                 \
        VEXO_RECORD_FE_1_)                                                                                             \
    (T, __VA_ARGS__)
