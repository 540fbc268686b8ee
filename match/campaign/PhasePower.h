#pragma once
#include <string_view>

// The powers a campaign stage hands out: caught from falling pickups, armed by the explosive-ball
// ability or by the OpeningAttack bonus. The values are shown and stored by number, so they never
// change.
enum class PhasePower {
    None = 0,
    TrincaVexo = 1, // two echo balls
    ImpactoRubro = 2, // red impact strike: the struck brick and up to three neighbours
    RaioDeColuna = 3, // column strike
    RaqueteExpandida = 4, // wide paddle for 8 s
    BolaRelampago = 5, // the ball jumps to top speed
    BolaExplosiva = 6, // explosive ball strike
};

// The name a power goes by in resources (its medallion and cue) and in the self-test's files;
// "None" for no power.
constexpr std::string_view PhasePowerName(PhasePower power)
{
    switch (power) {
    case PhasePower::TrincaVexo:
        return "TrincaVexo";
    case PhasePower::ImpactoRubro:
        return "ImpactoRubro";
    case PhasePower::RaioDeColuna:
        return "RaioDeColuna";
    case PhasePower::RaqueteExpandida:
        return "RaqueteExpandida";
    case PhasePower::BolaRelampago:
        return "BolaRelampago";
    case PhasePower::BolaExplosiva:
        return "BolaExplosiva";
    default:
        return "None";
    }
}
