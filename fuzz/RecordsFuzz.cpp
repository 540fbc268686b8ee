// Every record of the service, read from one reply text. For each record type: a strict read
// (Decode, what replies go through) that succeeds is also a well-formed lenient read of the same
// record, encodes to text that reads back as the same record, and the canonical text of anything
// the lenient reader takes whole (no repeated keys) is taken by the strict reader too. The same
// text as the body of a failed request gives the service's message or the fixed text.
#include "fuzz/FuzzCheck.h"
#include "protocol/AccountRecords.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/CampaignRecords.h"
#include "protocol/DuelRecords.h"
#include "protocol/EconomyRecords.h"
#include "protocol/MatchRecords.h"
#include "protocol/ProgressionRecords.h"
#include "protocol/RecordJson.h"
#include "protocol/SocialRecords.h"
#include "protocol/VexoApi.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace {

struct Input {
    std::string_view Text;
    const protocol::Json& Tree;
    const std::string& Canonical; // the tree written back, when it is an object
};

// Whether the text may name a field of R. A record none of whose keys appears reads exactly as
// any other such record (the parser alone is at work), so one of them stands for all; an escape
// could spell a key without its letters, so text with one is checked against every record.
template <protocol::Record R> bool MayName(const Input& in)
{
    if (in.Text.find('\\') != std::string_view::npos)
        return true;
    return std::apply(
        [&](const auto&... field) { return (... || (in.Text.find(field.Name) != std::string_view::npos)); },
        RecordFields(static_cast<const R*>(nullptr)));
}

template <protocol::Record R> void Check(const Input& in)
{
    auto strict = protocol::Decode<R>(in.Text);
    R lenient {};
    bool wellFormed = protocol::FromJson(in.Tree, lenient);
    if (strict) {
        FUZZ_REQUIRE(wellFormed, "the strict read took text the lenient read refuses");
        std::string encoded = protocol::Encode(*strict);
        FUZZ_REQUIRE(encoded == protocol::Encode(lenient), "the strict and lenient reads differ");
        FUZZ_REQUIRE(encoded == protocol::Encode(protocol::DecodeLenient<R>(in.Text)), "DecodeLenient differs");
        auto again = protocol::Decode<R>(encoded);
        FUZZ_REQUIRE(again.has_value(), "an encoded record does not read back");
        FUZZ_REQUIRE(protocol::Encode(*again) == encoded, "an encoded record reads back different");
    }
    if constexpr (std::is_same_v<R, MissionBoard>) {
        if (strict) {
            std::int64_t sum = 0;
            for (const auto& mission : strict->items)
                sum += mission.pending;
            FUZZ_REQUIRE(strict->PendingRewards() == std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX),
                "pending rewards are not the clamped sum");
        }
    }
    if (wellFormed) {
        auto canonical = protocol::Decode<R>(in.Canonical);
        FUZZ_REQUIRE(canonical.has_value(), "the strict read refuses the canonical text of a well-formed record");
        FUZZ_REQUIRE(
            protocol::Encode(*canonical) == protocol::Encode(lenient), "the canonical text reads as another record");
    }
}

template <protocol::Record... R> void CheckAll(const Input& in)
{
    auto one = [&](auto* record) {
        using R1 = std::remove_pointer_t<decltype(record)>;
        if (MayName<R1>(in))
            Check<R1>(in);
    };
    (one(static_cast<R*>(nullptr)), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::Text(data, size);
    protocol::Json tree = protocol::ParseJson(text);
    std::string canonical = tree.is_object() ? tree.dump() : std::string();
    Input in { text, tree, canonical };
    std::string failure = VexoApi::FailureText(text);
    auto message = tree.is_object() ? tree.find("message") : tree.end();
    if (tree.is_object() && message != tree.end() && message->is_string())
        FUZZ_REQUIRE(failure == message->get_ref<const std::string&>(), "a failure's own message was not shown");
    else
        FUZZ_REQUIRE(failure == VexoApi::UnavailableText, "a failure without a message did not show the fixed text");

    // Always read as one record, so the parser meets every input.
    Check<PlatformOk>(in);
    CheckAll<PlatformAccount, PlatformAuth, AuthStartBody, AuthTicket, AuthPollBody, PasswordLogin,
        PasswordRegistration, GoogleRequest, GoogleChallenge, GoogleProof, TicketAuthorization, DevSession,
        PlatformFailure>(in);
    CheckAll<PlatformBootstrap>(in);
    CheckAll<CampaignRules, CampaignConfiguration, ContinueAdBody, ContinueBody, ContinueGrant, StageStart,
        StageSettlement>(in);
    CheckAll<DuelTicketBody, DuelTicket, DuelHello, DuelInput, DuelMessage>(in);
    CheckAll<PlatformWallet, PlatformProduct, PlatformIntegrations, GearBonus, BoostOffer, BoostStock, ShopBuyBody,
        BoostBuy, BoostUse, BoostReceipt>(in);
    CheckAll<MatchStartBody, PlatformMatch, MatchFinishBody, PlatformSettlement, RewardBody, AdIntent,
        PendingSettlement>(in);
    CheckAll<ProgressReward, PassTier, ProgressMail, ProgressTitle, PlayerProgress, PassClaimBody, TitleBody,
        RedeemBody, VexoMission, MissionBoard, RankEntry, RankTable, NicknameRequest, NicknameReply>(in);
    CheckAll<VexoFriend, VexoChatMessage, VexoInvite, FriendList, InviteState, ChatLog, ChatSettings, ChatEntry,
        ChatPreference, ChatBlock, ChatReport, ChatConsent, FriendSearch, DuelInvitation, InviteReply>(in);
    return 0;
}
