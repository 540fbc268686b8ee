#pragma once
// How player-written texts of the social screens are shown, and the small rules the chat screens
// keep on their side: the angle brackets of names and messages turned into their full-width
// forms (the texts are also drawn with markup off, so no player can inject rich-text tags), the
// home preview line cut to its width in UTF-16 units without splitting a surrogate pair, and
// the capped set of messages the player has hidden.
#include "protocol/SocialRecords.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// A missing value becomes empty text; "<" becomes "＜" and ">" becomes "＞".
std::string SocialSafeText(const std::optional<std::string>& value);

struct ChatPreview {
    static constexpr std::size_t MaxUnits = 62; // UTF-16 units of a preview line
    static constexpr std::string_view Ellipsis = "…";
    static constexpr std::string_view SelfAuthor = "Você";
    static constexpr std::string_view DisabledText = "Chat bloqueado. Toque para configurar.";
    static constexpr std::string_view EmptyText = "Nenhuma mensagem recente.";

    // The author ("Você" for the player's own messages, else the safe name), ": ", the safe
    // message; longer than 62 UTF-16 units it is cut to 62 (61 when a surrogate pair would be
    // split), trailing white space trimmed and "…" appended.
    static std::string Line(const VexoChatMessage& entry);
    // The two lines of the home preview for the (already filtered) feed; none = no poll yet.
    static std::array<std::string, 2> Lines(const std::vector<VexoChatMessage>* feed, bool chatDisabled);
};

// The ids of the messages the player has hidden, for the life of the interface. The set holds
// at most 1500 ids: hiding one more first forgets all earlier ones.
class HiddenChatMessages {
public:
    static constexpr std::size_t Cap = 1500;

    // Returns true when the earlier hidden ids were forgotten to make room.
    bool Hide(const std::string& id);
    bool Contains(const std::optional<std::string>& id) const;
    void Clear() { ids.clear(); }
    std::size_t Size() const { return ids.size(); }
    // The messages whose id is not hidden, in their order.
    std::vector<VexoChatMessage> Visible(const std::vector<VexoChatMessage>& messages) const;

private:
    std::unordered_set<std::string> ids;
};

// The duel-choice screen shown while online duels are off offers no match, only this notice.
inline constexpr std::string_view DuelChoiceNotice = "ARENA PVP EM DESENVOLVIMENTO";
