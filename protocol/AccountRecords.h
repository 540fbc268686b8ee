#pragma once
// Sign-in records exchanged with the online service: the account, the sign-in replies and the
// bodies of the password, account-picker and browser-ticket flows, the generic ok reply and the
// failure body every failed request may carry. The platform session knows the picker and
// password bodies under its own names (VexoPlatform::PasswordLogin, ...); the self-test bodies
// belong to the controller (VexoGame::TicketAuthorization, VexoGame::DevSession).
#include "protocol/RecordJson.h"

#include <optional>
#include <string>

struct PlatformAccount {
    protocol::Text id; // the service id, used in per-account storage keys
    protocol::Text email;
    protocol::Text displayName;
};
VEXO_RECORD(PlatformAccount, id, email, displayName)

struct PlatformAuth {
    protocol::Text status; // "authorized" once a browser ticket has been completed
    protocol::Text accessToken;
    std::optional<PlatformAccount> account;
};
VEXO_RECORD(PlatformAuth, status, accessToken, account)

struct AuthStartBody {
    protocol::Text challenge;
};
VEXO_RECORD(AuthStartBody, challenge)

struct AuthTicket {
    protocol::Text id;
    protocol::Text browserUrl;
    std::int32_t expiresIn { 0 }; // seconds
};
VEXO_RECORD(AuthTicket, id, browserUrl, expiresIn)

struct AuthPollBody {
    protocol::Text ticketId;
    protocol::Text verifier;
};
VEXO_RECORD(AuthPollBody, ticketId, verifier)

struct PasswordLogin {
    protocol::Text email;
    protocol::Text password;
};
VEXO_RECORD(PasswordLogin, email, password)

struct PasswordRegistration {
    protocol::Text email;
    protocol::Text password;
    protocol::Text displayName;
};
VEXO_RECORD(PasswordRegistration, email, password, displayName)

struct GoogleRequest {
    protocol::Text provider { "google" };
};
VEXO_RECORD(GoogleRequest, provider)

struct GoogleChallenge {
    protocol::Text challengeId;
    protocol::Text nonce;
    protocol::Text serverClientId;
};
VEXO_RECORD(GoogleChallenge, challengeId, nonce, serverClientId)

struct GoogleProof {
    protocol::Text provider { "google" };
    protocol::Text challengeId;
    protocol::Text idToken;
};
VEXO_RECORD(GoogleProof, provider, challengeId, idToken)

struct TicketAuthorization {
    protocol::Text ticketId;
};
VEXO_RECORD(TicketAuthorization, ticketId)

struct DevSession {
    protocol::Text role { "player" };
};
VEXO_RECORD(DevSession, role)

struct PlatformOk {
    bool ok { false };
};
VEXO_RECORD(PlatformOk, ok)

struct PlatformFailure {
    protocol::Text error_code; // not read
    protocol::Text message; // shown to the player
};
VEXO_RECORD(PlatformFailure, error_code, message)
