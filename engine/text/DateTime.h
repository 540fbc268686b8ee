#pragma once
// A point in time together with the UTC offset it was written in, read from
// ISO-8601 texts as the service sends them ("2026-03-01T18:30:00Z",
// "2026-03-01T15:30:00.250-03:00") and shown in any fixed offset.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTimeOffset {
public:
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

    DateTimeOffset() = default;
    DateTimeOffset(TimePoint utc, int offsetMinutes)
        : utc(utc)
        , offsetMinutes(offsetMinutes)
    {
    }

    // "YYYY-MM-DDTHH:MM[:SS[.fraction]]" followed by "Z" or an offset "+hh:mm",
    // "+hhmm" or "+hh" (or "-"); "T" may also be a space, letters may be lower
    // case. Fractions keep microseconds (further digits are dropped). None for
    // anything else: a missing offset, an impossible date or time, an offset
    // beyond 14 hours, trailing text.
    static std::optional<DateTimeOffset> Parse(std::string_view text);

    TimePoint Utc() const { return utc; }
    int OffsetMinutes() const { return offsetMinutes; }

    // The same instant written in another offset (Brasília: -180).
    DateTimeOffset ToOffset(int minutes) const { return { utc, minutes }; }

    // Wall-clock fields in this value's own offset.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Microsecond() const;

    // Custom date pattern: "yyyy", "MM", "dd", "HH", "mm", "ss" are replaced by
    // the zero-padded fields; text in single quotes is copied as it is
    // ("dd/MM 'às' HH:mm" -> "05/01 às 00:00"); anything else is copied.
    std::string Format(std::string_view pattern) const;

    bool operator==(const DateTimeOffset&) const = default;

private:
    TimePoint Local() const { return utc + std::chrono::minutes(offsetMinutes); }
    TimePoint utc {};
    int offsetMinutes { 0 };
};

} // namespace engine
