#pragma once
// The display rules for player texts live with the screens that draw them; the online client
// reads them from there.
#include "interface/SocialText.h"
