// The house advert: the full-screen advert the local advert provider shows, made of the game's
// own art (its icon, its name, what it is about), with the countdown and the skip and close
// buttons of a rewarded advert. Drawn over every other canvas; the HouseAdvert component
// (ui/house_advert.h) switches it with the provider's state.
// Leaves out the advert's timing and answers (the provider's).
#pragma once

#include "art/screen_builder.h"

namespace art {

// A canvas of its own under `root`, above the loading screen.
void BuildHouseAdvert(screens::ScreenBuilder& b, engine::GameObject& root);

}  // namespace art
