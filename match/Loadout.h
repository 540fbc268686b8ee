#pragma once
// The equipped (or granted) arena, paddle and ball, as catalog row indices.
#include "match/GearSlot.h"

struct Loadout {
    int Arena { 0 };
    int Paddle { 0 };
    int Ball { 0 };

    // Arena for GearSlot::Arena, Paddle for GearSlot::Paddle, Ball for any other value.
    int Get(GearSlot slot) const
    {
        switch (slot) {
        case GearSlot::Arena:
            return Arena;
        case GearSlot::Paddle:
            return Paddle;
        default:
            return Ball;
        }
    }
    // Sets the piece Get(slot) reads.
    void Set(GearSlot slot, int index)
    {
        switch (slot) {
        case GearSlot::Arena:
            Arena = index;
            break;
        case GearSlot::Paddle:
            Paddle = index;
            break;
        default:
            Ball = index;
            break;
        }
    }
    bool operator==(const Loadout&) const = default;
};
