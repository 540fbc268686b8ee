#pragma once
#include <string_view>

// The bonuses a player may prepare before a campaign stage, as combinable flags. The values are
// what the service and the boost stock use, so they never change.
enum class PreparationBonus : int {
    None = 0,
    ExtraLife = 1,
    WidePaddle = 2,
    OpeningAttack = 4,
    EnergyReserve = 8,
    ShieldReserve = 16,
    QuickCooldown = 32,
};

constexpr PreparationBonus operator|(PreparationBonus a, PreparationBonus b)
{
    return static_cast<PreparationBonus>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr PreparationBonus operator&(PreparationBonus a, PreparationBonus b)
{
    return static_cast<PreparationBonus>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr PreparationBonus& operator|=(PreparationBonus& a, PreparationBonus b) { return a = a | b; }

// Whether every flag of `bonus` is set in `flags`.
constexpr bool HasBonus(PreparationBonus flags, PreparationBonus bonus)
{
    return bonus != PreparationBonus::None && (flags & bonus) == bonus;
}

// The name a single bonus goes by in resources (its power medallion) and keys; "None" for any
// other value.
constexpr std::string_view PreparationBonusName(PreparationBonus bonus)
{
    switch (bonus) {
    case PreparationBonus::ExtraLife:
        return "ExtraLife";
    case PreparationBonus::WidePaddle:
        return "WidePaddle";
    case PreparationBonus::OpeningAttack:
        return "OpeningAttack";
    case PreparationBonus::EnergyReserve:
        return "EnergyReserve";
    case PreparationBonus::ShieldReserve:
        return "ShieldReserve";
    case PreparationBonus::QuickCooldown:
        return "QuickCooldown";
    default:
        return "None";
    }
}
