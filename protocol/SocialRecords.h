#pragma once
// Friends, duel invitations and chat with its moderation. The replies and bodies are known to the
// platform session under its own names (VexoPlatform::FriendList, VexoPlatform::ChatEntry, ...).
#include "protocol/RecordJson.h"

#include <cstdint>
#include <optional>
#include <vector>

struct VexoFriend {
    protocol::Text id;
    protocol::Text name;
    bool accepted { false }; // both sides agreed
    bool outgoing { false }; // sent by this account
};
VEXO_RECORD(VexoFriend, id, name, accepted, outgoing)

struct VexoChatMessage {
    protocol::Text id;
    protocol::Text fromId;
    protocol::Text fromName;
    protocol::Text message;
    bool self { false }; // written by this account
};
VEXO_RECORD(VexoChatMessage, id, fromId, fromName, message, self)

struct VexoInvite {
    protocol::Text id;
    protocol::Text fromName;
    protocol::Text toName;
    bool incoming { false };
    bool accepted { false };
};
VEXO_RECORD(VexoInvite, id, fromName, toName, incoming, accepted)

struct FriendList {
    std::vector<VexoFriend> friends;
};
VEXO_RECORD(FriendList, friends)

struct InviteState {
    std::optional<VexoInvite> invite; // absent when there is none
};
VEXO_RECORD(InviteState, invite)

struct ChatLog {
    std::vector<VexoChatMessage> messages;
    bool disabled { false }; // switched off by the player
    bool policyRequired { false }; // the chat policy is not yet accepted
    bool suspended { false }; // the account is suspended from chat
    std::int32_t version { 0 }; // current policy version
};
VEXO_RECORD(ChatLog, messages, disabled, policyRequired, suspended, version)

struct ChatSettings {
    bool disabled { false };
    bool policyRequired { false };
    bool suspended { false };
    std::int32_t version { 0 };
    std::vector<VexoFriend> blocked;
};
VEXO_RECORD(ChatSettings, disabled, policyRequired, suspended, version, blocked)

struct ChatEntry {
    protocol::Text friendId; // absent: the global chat
    protocol::Text message;
};
VEXO_RECORD(ChatEntry, friendId, message)

struct ChatPreference {
    bool disabled { false };
};
VEXO_RECORD(ChatPreference, disabled)

struct ChatBlock {
    bool blocked { false };
};
VEXO_RECORD(ChatBlock, blocked)

struct ChatReport {
    protocol::Text messageId;
    protocol::Text kind;
    protocol::Text reason;
};
VEXO_RECORD(ChatReport, messageId, kind, reason)

struct ChatConsent {
    std::int32_t version { 0 };
};
VEXO_RECORD(ChatConsent, version)

struct FriendSearch {
    protocol::Text query;
};
VEXO_RECORD(FriendSearch, query)

struct DuelInvitation {
    protocol::Text friendId;
};
VEXO_RECORD(DuelInvitation, friendId)

struct InviteReply {
    bool accept { false };
};
VEXO_RECORD(InviteReply, accept)
