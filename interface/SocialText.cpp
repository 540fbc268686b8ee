/*
 * Prepares player-written text for display and filters out hidden messages. ChatPreview::Lines
 * picks the last two messages of a feed, and Line passes name and message through SocialSafeText
 * before measuring and cutting. Only HiddenChatMessages keeps state; the rest works from its
 * arguments alone.
 */
#include "interface/SocialText.h"

#include "engine/text/Utf16.h"

std::string SocialSafeText(const std::optional<std::string>& value)
{
    std::string safe;
    if (!value)
        return safe;
    safe.reserve(value->size());
    // Going byte by byte is sound in UTF-8, where neither bracket's byte occurs inside a
    // multi-byte character.
    for (char c : *value) {
        if (c == '<')
            safe += "\xEF\xBC\x9C"; // U+FF1C
        else if (c == '>')
            safe += "\xEF\xBC\x9E"; // U+FF1E
        else
            safe += c;
    }
    return safe;
}

namespace {

bool TrailingBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

std::string ChatPreview::Line(const VexoChatMessage& entry)
{
    std::string line = entry.self ? std::string(SelfAuthor) : SocialSafeText(entry.fromName);
    line += ": ";
    line += SocialSafeText(entry.message);
    if (engine::Utf16Length(line) <= MaxUnits)
        return line;
    // The prefix never ends inside a code point, so a pair that would straddle the cut is left
    // out whole and the line is one unit shorter.
    std::string cut(engine::Utf16Prefix(line, MaxUnits));
    // The ellipsis comes on top of the cut: 62 units kept give a line of 63, while a cut ending in
    // two spaces gives 61.
    while (!cut.empty() && TrailingBlank(cut.back()))
        cut.pop_back();
    cut += Ellipsis;
    return cut;
}

std::array<std::string, 2> ChatPreview::Lines(const std::vector<VexoChatMessage>* feed, bool chatDisabled)
{
    if (chatDisabled)
        return { std::string(DisabledText), {} };
    if (!feed || feed->empty())
        return { std::string(EmptyText), {} };
    if (feed->size() == 1)
        return { Line(feed->back()), {} };
    return { Line((*feed)[feed->size() - 2]), Line(feed->back()) };
}

bool HiddenChatMessages::Hide(const std::string& id)
{
    bool forgot = false;
    // Tested before the insert, so hiding an id already stored also empties a full set.
    if (ids.size() >= Cap) {
        ids.clear();
        forgot = true;
    }
    ids.insert(id);
    return forgot;
}

bool HiddenChatMessages::Contains(const std::optional<std::string>& id) const { return id && ids.contains(*id); }

std::vector<VexoChatMessage> HiddenChatMessages::Visible(const std::vector<VexoChatMessage>& messages) const
{
    std::vector<VexoChatMessage> shown;
    for (const auto& message : messages)
        if (!Contains(message.id))
            shown.push_back(message);
    return shown;
}
