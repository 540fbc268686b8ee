#pragma once
// The builders the chat and friends screens share: the clipped, vertically scrolled list every
// social screen lays its rows in, the single-line input row, and the drawing of a chat's message
// list. Player texts are drawn with markup off after SocialSafeText, so a name or message can
// never inject rich-text tags.
#include "interface/SocialText.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class InputField;
class ScrollRect;
} // namespace engine

class HudToolkit;

// A message list on screen: its content node, its scroll view and the key of what it drew last.
struct SocialMessageList {
    engine::GameObject* items { nullptr };
    engine::ScrollRect* scroll { nullptr };
    std::string marker;

    void Forget() { *this = {}; }
};

namespace socialwidgets {

inline constexpr const char* LoadingText = "Carregando…";
inline constexpr const char* NoMessagesText = "Nenhuma mensagem recente.";
inline constexpr const char* OptionsCaption = "OPÇÕES";

// An "Lista" panel at (70, y, 940, height) in SurfaceDark that clips and scrolls vertically; its
// content node "Itens" is returned and the scroll view handed back through `scroll`.
engine::GameObject& SocialList(
    HudToolkit& ui, engine::GameObject& parent, float y, float height, engine::ScrollRect*& scroll);
// A rounded input row named by the hint, holding a single-line field of at most `limit` UTF-16
// units whose text is drawn with markup off.
engine::InputField& SocialField(HudToolkit& ui, engine::GameObject& parent, const std::string& hint, float x, float y,
    float width, float height, int limit);
// Sets a list's content height and scrolls it to its top (0) or bottom (1).
void SetContentHeight(engine::ScrollRect& scroll, engine::GameObject& items, float height, bool bottom);

// Draws `messages` (none: loading) into the list, skipping hidden ones. A list whose key (the
// ids in order) is unchanged is left alone, so a poll with nothing new neither redraws nor
// moves it; otherwise the rows are rebuilt and the list scrolled to its newest message.
// `options` is raised by the "OPÇÕES" button of another player's message.
void RenderSocialMessages(HudToolkit& ui, SocialMessageList& list, const std::vector<VexoChatMessage>* messages,
    const HiddenChatMessages& hidden, const std::function<void(const VexoChatMessage&)>& options);

// The input's text with the blanks at both ends removed.
std::string Trimmed(const std::string& text);

} // namespace socialwidgets
