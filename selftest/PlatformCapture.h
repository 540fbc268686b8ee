#pragma once
// The online captures, run only against a fixture service on the loopback interface so they can
// never touch the real one.
//
// The platform capture registers, signs out, signs in and out again with a password account
// through the account gate; signs in through the browser (PKCE) flow with a development session
// standing in for the browser page; buys a cosmetic with coins; plays one online win and one
// online loss and checks what the service paid; and logs out. It writes "platform-report.json".
//
// The duel capture joins an online duel as a fixture role ("-duelRole", "player" by default) and
// photographs it. While duels against players are switched off the duel never starts, so the
// run ends failed after its wait.
#include "engine/core/Routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VexoGame;

namespace PlatformCapture {

inline constexpr std::string_view PlatformSwitch = "-platformCapture";
inline constexpr std::string_view DuelSwitch = "-duelCapture";
inline constexpr std::string_view RoleSwitch = "-duelRole";
inline constexpr std::string_view ReportFile = "platform-report.json";

// The harness's settings, read from the environment so that no password lives in the program:
// the test account's password (VEXO_TEST_PASSWORD) and the reserved domain of the generated
// e-mail addresses (VEXO_TEST_EMAIL_DOMAIN).
inline constexpr std::string_view DefaultPassword = "qa-login-sampleword-zq7kx";
inline constexpr std::string_view DefaultEmailDomain = "vexo-preview.test";
std::string TestPassword();
std::string TestEmailDomain();

// The origin is a loopback address (parsed, not matched as text).
bool LoopbackOrigin(std::string_view origin);

// The duel role of a command line: the argument after the last "-duelRole" among all but the
// final argument, "player" when there is none. A role goes into file names, so only 1 to 32 of
// [a-z0-9_-] are accepted; anything else is none (refused by the capture with its reason).
struct RoleChoice {
    std::optional<std::string> Role;
    std::string Given; // the text found after the switch
};
RoleChoice DuelRole(const std::vector<std::string>& args);

engine::Routine Platform(VexoGame& game);
engine::Routine Duel(VexoGame& game);

} // namespace PlatformCapture
