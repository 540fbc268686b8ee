#pragma once
// The three kinds of equipment a player wears.
enum class GearSlot { Arena = 0, Paddle = 1, Ball = 2 };
