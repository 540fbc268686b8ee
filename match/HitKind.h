#pragma once
// What the ball touched, reported with every impact so feedback can tell contacts apart.
enum class HitKind { Paddle = 0, Wall = 1, Shield = 2, Goal = 3, Brick = 4, Obstacle = 5, BossPower = 6, Pickup = 7, PowerCollected = 8 };
