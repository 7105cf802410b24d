// The offer screens of the main canvas, as cards over a dimmed screen:
//   "startPackPanel"       the mega pack (two item columns, "megaOfferPanel") or the single
//                          pack (one, "singleOfferPanel"), the show-room stage above them
//   "multiShotOfferPanel"  the multishot item and its stage
//   "panelBonusOffer"      the bonus level for an advert
//   "startOfferPanel"      two upgrade levels for an advert: icon, name, "Lv a" → "Lv b"
//   "panelShopOffer"       the item picked up on the track, on its stage
//   "fightPanel"           the boss fight with the opponent's flag and name
//   "clubPanel"            the finish section's club banner
// Each item column carries an OfferItem (its level, amount, advert GET button and tick); the
// stages are rects a show-room camera draws into (art/offer_showroom.h). Every get button
// asks for an advert; every no thanks closes its card and brings the upgrades back.
#pragma once

#include "art/screen_builder.h"

namespace art::screens {

void BuildOfferScreens(ScreenBuilder& b, GameObject& canvas);

}  // namespace art::screens
