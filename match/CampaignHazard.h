#pragma once
// The kinds of campaign obstacle: the plain wave barrier, each boss's hazard, and the hazards of
// the special stages. The value also selects the hazard's look in its shader.
enum class CampaignHazard {
    Barrier = 0,
    Containment = 1,
    Vortex = 2,
    Steam = 3,
    Pixel = 4,
    Root = 5,
    Portal = 6,
    Shockwave = 7,
    Current = 8,
    Inversion = 9,
    Siege = 10,
    Satellite = 11,
    NexusPaddle = 12,
};
