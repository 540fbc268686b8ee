#pragma once
// Request paths of the online service that carry an id. Every id is inserted as exactly one
// path segment: characters outside RFC 3986's unreserved set are percent-escaped, so an id
// holding "/", "?", "#" or spaces cannot address another resource, and a whole segment of "."
// or ".." is escaped as well so it is never read as a dot-segment. Ids made only of unreserved
// characters (all the service issues) stay byte-identical.
#include <optional>
#include <string>
#include <string_view>

namespace VexoRoutes {

std::string Segment(std::string_view id);
// RFC 3986 data escaping (every byte but the unreserved set), for query values.
std::string EscapeData(std::string_view text);

std::string MatchAbandon(std::string_view matchId); // "/v1/vexo/matches/{id}/abandon"
std::string MatchFinish(std::string_view matchId); // "/v1/vexo/matches/{id}/finish"
std::string MatchReward(std::string_view matchId); // "/v1/vexo/matches/{id}/reward"
std::string Ranking(std::string_view metric); // "/v1/vexo/rankings/{metric}"
std::string MissionClaim(std::string_view missionId); // "/v1/vexo/missions/{id}/claim"
std::string MailClaim(std::string_view mailId); // "/v1/vexo/mail/{id}/claim"
std::string FriendAccept(std::string_view friendId); // "/v1/vexo/social/friends/{id}/accept"
std::string Friend(std::string_view friendId); // "/v1/vexo/social/friends/{id}"
std::string Invite(std::string_view inviteId); // "/v1/vexo/social/invites/{id}"
std::string Chat(const std::optional<std::string>& friendId); // global, or "?friendId=" + escaped id
std::string ChatBlock(std::string_view playerId); // "/v1/vexo/social/chat/blocks/{id}"
std::string CampaignGrant(std::string_view adIntentId); // "/v1/vexo/campaign/grants/{id}"
std::string RewardRun(std::string_view runId); // "/v1/vexo/campaign/reward-runs/{id}"
std::string RewardRunFinish(std::string_view runId); // ".../reward-runs/{id}/finish"
std::string RewardRunAdIntent(std::string_view runId); // ".../reward-runs/{id}/ad-intent"

} // namespace VexoRoutes
