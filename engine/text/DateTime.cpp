/*
 * Turns ISO 8601 style text into an instant with a UTC offset, and turns such a value back into
 * text by a pattern. Parse walks the text once with Reader, checks ranges after the fields are
 * read, and subtracts the offset to get UTC. The getters and Format go the other way: they split
 * the local time into calendar fields.
 */
#include "engine/text/DateTime.h"

#include <date/date.h>
#include <fmt/format.h>

namespace engine {

namespace {

// A strict left-to-right reader of fixed-width digit fields.
struct Reader {
    std::string_view text;
    std::size_t pos { 0 };

    // Reads exactly `count` digits. `pos` moves only on success, but `value` may hold a partial
    // number after a failure.
    bool Digits(int count, int& value)
    {
        if (pos + static_cast<std::size_t>(count) > text.size())
            return false;
        value = 0;
        for (int i = 0; i < count; ++i) {
            char c = text[pos + static_cast<std::size_t>(i)];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        pos += static_cast<std::size_t>(count);
        return true;
    }
    // Consumes the character only when it matches, which lets Parse try alternatives one after
    // another.
    bool Take(char c)
    {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return pos == text.size(); }
    // The '\0' given at the end is no digit, so a digit loop stops there by itself.
    char Peek() const { return pos < text.size() ? text[pos] : '\0'; }
};

} // namespace

std::optional<DateTimeOffset> DateTimeOffset::Parse(std::string_view text)
{
    Reader r { text };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!r.Digits(4, year) || !r.Take('-') || !r.Digits(2, month) || !r.Take('-') || !r.Digits(2, day))
        return std::nullopt;
    if (!r.Take('T') && !r.Take('t') && !r.Take(' '))
        return std::nullopt;
    if (!r.Digits(2, hour) || !r.Take(':') || !r.Digits(2, minute))
        return std::nullopt;
    long micro = 0;
    // Seconds may be left out, and a fraction is accepted only after them.
    if (r.Take(':')) {
        if (!r.Digits(2, second))
            return std::nullopt;
        if (r.Take('.') || r.Take(',')) {
            int digits = 0;
            while (r.Peek() >= '0' && r.Peek() <= '9') {
                // Digits past the sixth are consumed but dropped, not rounded: ".1234567" gives
                // 123456 microseconds.
                if (digits < 6)
                    micro = micro * 10 + (r.Peek() - '0');
                ++digits;
                ++r.pos;
            }
            if (digits == 0)
                return std::nullopt;
            // Pads short fractions to microseconds: ".5" is read as 5 and multiplied by 10 five
            // times, giving 500000.
            for (int i = digits; i < 6; ++i)
                micro *= 10;
        }
    }
    int offset = 0;
    if (r.Take('Z') || r.Take('z')) {
        offset = 0;
    } else {
        // A zone is required: text without Z or a sign is refused rather than taken as local time.
        int sign = r.Take('+') ? 1 : (r.Take('-') ? -1 : 0);
        int oh = 0, om = 0;
        if (sign == 0 || !r.Digits(2, oh))
            return std::nullopt;
        // Accepts "+02:30", "+0230" and "+02"; in the last, the minutes stay 0.
        if (r.Take(':')) {
            if (!r.Digits(2, om))
                return std::nullopt;
        } else if (!r.AtEnd() && !r.Digits(2, om)) {
            return std::nullopt;
        }
        // Offsets reach 14 hours either way, so "+14:00" passes and "+14:01" does not.
        if (om > 59 || oh * 60 + om > 14 * 60)
            return std::nullopt;
        offset = sign * (oh * 60 + om);
    }
    if (!r.AtEnd())
        return std::nullopt;
    // Second 60 is refused, so leap seconds do not parse.
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    date::year_month_day ymd { date::year(year), date::month(unsigned(month)), date::day(unsigned(day)) };
    // Refuses dates the calendar lacks, such as 30 February, before they are turned into days.
    if (!ymd.ok())
        return std::nullopt;
    using namespace std::chrono;
    TimePoint local = time_point_cast<microseconds>(date::sys_days(ymd)) + hours(hour) + minutes(minute)
        + seconds(second) + microseconds(micro);
    // The offset is how far local time runs ahead of UTC: 12:00 at +02:00 gives 10:00 UTC and an
    // offset of 120.
    return DateTimeOffset(local - minutes(offset), offset);
}

namespace {
struct Fields {
    date::year_month_day ymd;
    date::hh_mm_ss<std::chrono::microseconds> time;
};
Fields Split(DateTimeOffset::TimePoint local)
{
    // Rounds down rather than toward zero, so times before 1970 still leave a time of day from
    // midnight on.
    auto day = date::floor<date::days>(local);
    return { date::year_month_day(day), date::hh_mm_ss<std::chrono::microseconds>(local - day) };
}
} // namespace

int DateTimeOffset::Year() const { return int(Split(Local()).ymd.year()); }
int DateTimeOffset::Month() const { return int(unsigned(Split(Local()).ymd.month())); }
int DateTimeOffset::Day() const { return int(unsigned(Split(Local()).ymd.day())); }
int DateTimeOffset::Hour() const { return int(Split(Local()).time.hours().count()); }
int DateTimeOffset::Minute() const { return int(Split(Local()).time.minutes().count()); }
int DateTimeOffset::Second() const { return int(Split(Local()).time.seconds().count()); }
int DateTimeOffset::Microsecond() const { return int(Split(Local()).time.subseconds().count()); }

// Tokens are matched by case, so "MM" is the month and "mm" the minute. Text in single quotes is
// copied as it stands, and so is a character that starts no token: "yyyy'MM'" gives the year
// followed by the letters MM.
std::string DateTimeOffset::Format(std::string_view pattern) const
{
    std::string out;
    std::size_t i = 0;
    auto starts = [&](std::string_view token) { return pattern.substr(i).starts_with(token); };
    while (i < pattern.size()) {
        if (pattern[i] == '\'') {
            std::size_t end = pattern.find('\'', i + 1);
            // An unclosed quote runs to the end of the pattern; `i` then lies past the end, which
            // ends the loop.
            if (end == std::string_view::npos)
                end = pattern.size();
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (starts("yyyy")) {
            out += fmt::format("{:04}", Year());
            i += 4;
        } else if (starts("MM")) {
            out += fmt::format("{:02}", Month());
            i += 2;
        } else if (starts("dd")) {
            out += fmt::format("{:02}", Day());
            i += 2;
        } else if (starts("HH")) {
            out += fmt::format("{:02}", Hour());
            i += 2;
        } else if (starts("mm")) {
            out += fmt::format("{:02}", Minute());
            i += 2;
        } else if (starts("ss")) {
            out += fmt::format("{:02}", Second());
            i += 2;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

} // namespace engine
