#pragma once
// Why the shield button is (or is not) usable right now, in the order the HUD explains it.
enum class ShieldAvailability { Waiting = 0, Active = 1, CoolingDown = 2, MissingEnergy = 3, Ready = 4 };
