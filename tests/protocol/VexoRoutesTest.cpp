// Ids joined into request paths stay one path segment.
#include "protocol/VexoRoutes.h"

#include <gtest/gtest.h>

// Feeds ids through VexoRoutes and compares the resulting request paths as exact strings. Raw ids
// and their expected escaped forms sit in a table, and each row runs as its own test instance, so
// one wrong escape does not hide the others. A second test then calls the route builders with
// short ids, two of them holding reserved characters, to show that the escaping also happens
// inside whole routes.
struct SegmentCase {
    const char* id;
    const char* segment;
};

class VexoRoutesSegment : public testing::TestWithParam<SegmentCase> { };

TEST_P(VexoRoutesSegment, EscapesEverythingButUnreserved)
{
    EXPECT_EQ(VexoRoutes::Segment(GetParam().id), GetParam().segment);
}

// A dot is unreserved and stays in "Run_01.x~y" and "...", but an id that is exactly "." or ".."
// is escaped, since URL handling treats those segments as the current or parent folder. Escaping
// works per UTF-8 byte: "é" is C3 A9, hence two escapes.
INSTANTIATE_TEST_SUITE_P(Cases, VexoRoutesSegment,
    testing::Values(SegmentCase { "3f2a9c1e-5b7d-4e8f-9a0b-1c2d3e4f5a6b", "3f2a9c1e-5b7d-4e8f-9a0b-1c2d3e4f5a6b" },
        SegmentCase { "Run_01.x~y", "Run_01.x~y" }, SegmentCase { "a/b", "a%2Fb" }, SegmentCase { "a?b", "a%3Fb" },
        SegmentCase { "a#b", "a%23b" }, SegmentCase { "..", "%2E%2E" }, SegmentCase { ".", "%2E" },
        SegmentCase { "...", "..." }, SegmentCase { "a b%", "a%20b%25" }, SegmentCase { "Zé", "Z%C3%A9" },
        SegmentCase { "", "" }));

TEST(VexoRoutes, PathsWithIds)
{
    EXPECT_EQ(VexoRoutes::MatchAbandon("m-1"), "/v1/vexo/matches/m-1/abandon");
    // Unescaped, this id would give matches/m/1/finish, one segment too many.
    EXPECT_EQ(VexoRoutes::MatchFinish("m/1"), "/v1/vexo/matches/m%2F1/finish");
    EXPECT_EQ(VexoRoutes::MatchReward("m-1"), "/v1/vexo/matches/m-1/reward");
    EXPECT_EQ(VexoRoutes::Ranking("rate"), "/v1/vexo/rankings/rate");
    EXPECT_EQ(VexoRoutes::MissionClaim("d1"), "/v1/vexo/missions/d1/claim");
    EXPECT_EQ(VexoRoutes::MailClaim("x"), "/v1/vexo/mail/x/claim");
    EXPECT_EQ(VexoRoutes::FriendAccept("f"), "/v1/vexo/social/friends/f/accept");
    EXPECT_EQ(VexoRoutes::Friend("f"), "/v1/vexo/social/friends/f");
    EXPECT_EQ(VexoRoutes::Invite("i"), "/v1/vexo/social/invites/i");
    EXPECT_EQ(VexoRoutes::Chat(std::nullopt), "/v1/vexo/social/chat");
    // Left raw, "a&b=c" would read as friendId=a plus a second parameter b=c. With no friend, the
    // query is left out altogether.
    EXPECT_EQ(VexoRoutes::Chat(std::string("a&b=c")), "/v1/vexo/social/chat?friendId=a%26b%3Dc");
    EXPECT_EQ(VexoRoutes::ChatBlock("p"), "/v1/vexo/social/chat/blocks/p");
    EXPECT_EQ(VexoRoutes::CampaignGrant("g"), "/v1/vexo/campaign/grants/g");
    EXPECT_EQ(VexoRoutes::RewardRun("r"), "/v1/vexo/campaign/reward-runs/r");
    EXPECT_EQ(VexoRoutes::RewardRunFinish("r"), "/v1/vexo/campaign/reward-runs/r/finish");
    EXPECT_EQ(VexoRoutes::RewardRunAdIntent("r"), "/v1/vexo/campaign/reward-runs/r/ad-intent");
}
