#include "match/campaign/PlanetOrbit.h"

#include <cmath>
#include <numbers>

PlanetOrbit::PlanetOrbit(glm::vec2 center, glm::vec2 axes, float radius, float angularSpeed, float startAngle)
    : Center(center)
    , Axes(axes)
    , Radius(radius)
    , AngularSpeed(angularSpeed)
    , angle(startAngle)
{
    Advance(0.0f);
    PreviousPosition = Position;
}

void PlanetOrbit::Advance(float dt)
{
    constexpr float FullTurn = 2.0f * std::numbers::pi_v<float>;
    PreviousPosition = Position;
    // Wrapped every step so the angle keeps its precision however long the stage runs.
    angle = std::fmod(angle + AngularSpeed * dt, FullTurn);
    if (angle < 0.0f)
        angle += FullTurn;
    Position = Center + glm::vec2 { Axes.x * std::cos(angle), Axes.y * std::sin(angle) };
}
