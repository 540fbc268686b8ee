/*
 * Builds the paths passed to VexoApi::Send, keeping no state. Path ids go through Join, which
 * escapes them with Segment, while Chat puts its id in the query and needs only EscapeData. Every
 * route starts with "/v1/", without which VexoApi::Exchange throws.
 */
#include "protocol/VexoRoutes.h"

#include "engine/net/Uri.h"

namespace VexoRoutes {

namespace {

// Only the id is escaped; prefix and suffix are copied as they are, so they must be fixed route
// text. For example, MatchFinish("a/b") gives "/v1/vexo/matches/a%2Fb/finish".
std::string Join(std::string_view prefix, std::string_view id, std::string_view suffix = {})
{
    std::string path(prefix);
    path += Segment(id);
    path += suffix;
    return path;
}

} // namespace

std::string EscapeData(std::string_view text) { return engine::Uri::EscapeData(text); }

std::string Segment(std::string_view id)
{
    // Dots are unreserved, so EscapeData would leave them alone, and ".." in MatchFinish could
    // collapse to "/v1/vexo/finish". Only whole-id matches count: "a.b" passes unchanged.
    if (id == ".")
        return "%2E";
    if (id == "..")
        return "%2E%2E";
    return EscapeData(id);
}

std::string MatchAbandon(std::string_view id) { return Join("/v1/vexo/matches/", id, "/abandon"); }
std::string MatchFinish(std::string_view id) { return Join("/v1/vexo/matches/", id, "/finish"); }
std::string MatchReward(std::string_view id) { return Join("/v1/vexo/matches/", id, "/reward"); }
std::string Ranking(std::string_view metric) { return Join("/v1/vexo/rankings/", metric); }
std::string MissionClaim(std::string_view id) { return Join("/v1/vexo/missions/", id, "/claim"); }
std::string MailClaim(std::string_view id) { return Join("/v1/vexo/mail/", id, "/claim"); }
std::string FriendAccept(std::string_view id) { return Join("/v1/vexo/social/friends/", id, "/accept"); }
std::string Friend(std::string_view id) { return Join("/v1/vexo/social/friends/", id); }
std::string Invite(std::string_view id) { return Join("/v1/vexo/social/invites/", id); }

std::string Chat(const std::optional<std::string>& friendId)
{
    // Absent selects the global chat; an empty id still gets the "?friendId=" query.
    if (!friendId)
        return "/v1/vexo/social/chat";
    return "/v1/vexo/social/chat?friendId=" + EscapeData(*friendId);
}

std::string ChatBlock(std::string_view id) { return Join("/v1/vexo/social/chat/blocks/", id); }
std::string CampaignGrant(std::string_view id) { return Join("/v1/vexo/campaign/grants/", id); }
std::string RewardRun(std::string_view id) { return Join("/v1/vexo/campaign/reward-runs/", id); }
std::string RewardRunFinish(std::string_view id) { return Join("/v1/vexo/campaign/reward-runs/", id, "/finish"); }
std::string RewardRunAdIntent(std::string_view id) { return Join("/v1/vexo/campaign/reward-runs/", id, "/ad-intent"); }

} // namespace VexoRoutes
