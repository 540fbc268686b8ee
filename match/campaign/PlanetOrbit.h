#pragma once
// A planet of the Cosmos stage moving on an ellipse around a fixed centre. The contact test
// sweeps the ball against the planet's motion, so both the previous and the current centre are
// kept.
#include <glm/vec2.hpp>

class PlanetOrbit {
public:
    PlanetOrbit(glm::vec2 center, glm::vec2 axes, float radius, float angularSpeed, float startAngle);

    glm::vec2 Center;
    glm::vec2 Axes; // the ellipse's half axes
    float Radius;
    float AngularSpeed; // rad/s, negative = clockwise
    glm::vec2 PreviousPosition { 0.0f, 0.0f };
    glm::vec2 Position { 0.0f, 0.0f };

    // Moves the planet along its orbit by dt seconds.
    void Advance(float dt);
    float Angle() const { return angle; }

private:
    float angle;
};
