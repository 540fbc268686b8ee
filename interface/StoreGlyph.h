#pragma once
// The interface's own icon shapes, drawn from distance functions instead of loaded art.
#include <string_view>

enum class StoreGlyph {
    Health,
    Width,
    Attack,
    Energy,
    Ticket,
    Shield,
    Cash,
    Arena,
    Paddle,
    Ball,
    Item,
    Envelope,
    Podium,
    Medal,
    Play,
    Modes,
    Collection,
    Market,
    Pilot,
    Pass,
    Xp,
    Padlock,
    Unlocked,
    NoAds,
    Friends,
    Burst,
};

inline constexpr int StoreGlyphCount = 26;

// The member's name, as the icon texture is named after it ("Shop Health").
std::string_view StoreGlyphName(StoreGlyph glyph);
