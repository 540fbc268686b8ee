/*
 * Checks parsing of date and time texts, moving them to another offset and formatting them. A
 * table sends each accepted text through Parse and compares three views of the result: the UTC
 * instant, the offset in minutes and the local clock reading. A list of malformed texts must give
 * no value, and the last test shows that changing the offset moves the local reading but not the
 * instant.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

using engine::DateTimeOffset;

namespace {
// A raw tick count, so the table's values match only while Utc() ticks in microseconds.
long long UnixMicros(const DateTimeOffset& d) { return d.Utc().time_since_epoch().count(); }
} // namespace

struct ValidCase {
    std::string text;
    long long unixMicros;
    int offset;
    std::string local; // "yyyy-MM-dd HH:mm:ss" in the text's own offset
};

class DateTimeValid : public testing::TestWithParam<ValidCase> { };

TEST_P(DateTimeValid, Parses)
{
    auto d = DateTimeOffset::Parse(GetParam().text);
    ASSERT_TRUE(d) << GetParam().text;
    EXPECT_EQ(UnixMicros(*d), GetParam().unixMicros);
    EXPECT_EQ(d->OffsetMinutes(), GetParam().offset);
    EXPECT_EQ(d->Format("yyyy-MM-dd HH:mm:ss"), GetParam().local);
}

INSTANTIATE_TEST_SUITE_P(Table, DateTimeValid,
    testing::Values(ValidCase { "2026-01-05T03:00:00Z", 1767582000000000, 0, "2026-01-05 03:00:00" },
        ValidCase { "2026-01-05t03:00:00z", 1767582000000000, 0, "2026-01-05 03:00:00" },
        ValidCase { "2026-01-05T03:00:00+00:00", 1767582000000000, 0, "2026-01-05 03:00:00" },
        ValidCase { "2026-01-05T00:00:00-03:00", 1767582000000000, -180, "2026-01-05 00:00:00" },
        ValidCase { "2026-01-05T05:30:00+0230", 1767582000000000, 150, "2026-01-05 05:30:00" },
        ValidCase { "2026-01-05T05:00:00+02", 1767582000000000, 120, "2026-01-05 05:00:00" },
        ValidCase { "2026-01-05 03:00Z", 1767582000000000, 0, "2026-01-05 03:00:00" },
        ValidCase { "2026-01-05T03:00:00.5Z", 1767582000500000, 0, "2026-01-05 03:00:00" },
        ValidCase { "2026-01-05T03:00:00.1234567Z", 1767582000123456, 0, "2026-01-05 03:00:00" },
        ValidCase { "2024-02-29T23:59:59.999999+14:00", 1709200799999999, 840, "2024-02-29 23:59:59" },
        ValidCase { "1969-12-31T23:59:59Z", -1000000, 0, "1969-12-31 23:59:59" }));

TEST(DateTime, InvalidTextsFailCleanly)
{
    // Some texts sit just past a limit: +14:01 is one minute beyond the largest offset in the
    // table, and 29 February fails in 2025 though it parses in 2024.
    for (const char* text :
        { "", "2026-01-05", "2026-01-05T03:00:00", "2026-01-05T03:00:00+", "2026-01-05T03:00:00+3:00",
            "2026-02-30T03:00:00Z", "2025-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-01-05T24:00:00Z",
            "2026-01-05T23:60:00Z", "2026-01-05T23:59:60Z", "2026-01-05T03:00:00.Z", "2026-01-05T03:00:00+14:01",
            "2026-01-05T03:00:00+05:60", "2026-01-05T03:00:00Z trailing", " 2026-01-05T03:00:00Z", "26-01-05T03:00:00Z",
            "2026/01/05T03:00:00Z", "amanhã", "2026-01-05T03:00:00ZZ", "2026-01-05T03:00:00+0" })
        EXPECT_FALSE(DateTimeOffset::Parse(text)) << text;
}

TEST(DateTime, RenewalLineInBrasilia)
{
    auto d = DateTimeOffset::Parse("2026-01-05T03:00:00Z");
    ASSERT_TRUE(d);
    auto brasilia = d->ToOffset(-180);
    EXPECT_EQ(brasilia.Format("dd/MM 'às' HH:mm"), "05/01 às 00:00");
    EXPECT_EQ(brasilia.Utc(), d->Utc());
    // 01:15 UTC less three hours is 22:15 of the day before, so both day and month step back.
    auto early = DateTimeOffset::Parse("2026-03-01T01:15:00+00:00")->ToOffset(-180);
    EXPECT_EQ(early.Format("dd/MM 'às' HH:mm"), "28/02 às 22:15");
    EXPECT_EQ(early.Day(), 28);
    EXPECT_EQ(early.Month(), 2);
    EXPECT_EQ(early.Hour(), 22);
    EXPECT_EQ(early.Minute(), 15);
}
