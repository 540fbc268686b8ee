#pragma once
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
