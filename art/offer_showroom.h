// The offer show rooms: small 3D stages far to the side of the track, each seen by a camera
// drawn over the interface inside a rect of an offer card (engine/render/viewport.h).
//
//   "OfferSystem"       (x 400) the pack offers' stage: the start-count set-up on the left (a
//                       number that changes to the offered start value), the bullet-count one
//                       on the right (a number shooting at a target number), the multishot one
//                       below them with its own camera; "offerCam" and its three placements
//   "ShopOfferSystem"   (x 400, z 40) the level-end shop offer's stage: a skin glyph, a trail
//                       tip circling, one model per pet and a show-room pet that shoots
//
//   "effectCam"         (x −400) the offers' effects over the whole screen: confetti for the
//                       mega pack, sparkles for the single pack and the bonus offer, from the
//                       top corners; the UI manager shows the one an offer asks for
// Every set-up starts hidden; OfferSystem and ShopOfferSystem show what they offer.
// Leaves out the cards themselves (art/offer_screens.cpp gives the rects and wires the items).
#pragma once

namespace engine {
class GameObject;
class Scene;
class UIRect;
}  // namespace engine
class OfferSystem;
class ShopOfferSystem;

namespace art {

struct ShowroomRects {
  engine::UIRect* pack = nullptr;       // the mega / single pack card's stage
  engine::UIRect* multiShot = nullptr;  // the multishot card's stage
  engine::UIRect* shopOffer = nullptr;  // the shop offer card's stage
};

OfferSystem& BuildOfferShowroom(engine::Scene& scene, const ShowroomRects& rects);
// Gives the UI manager's "effectCam" its view and its three effects.
void BuildOfferEffects(engine::Scene& scene, engine::GameObject& effectCam);
ShopOfferSystem& BuildShopOfferShowroom(engine::Scene& scene, engine::UIRect* rect);

}  // namespace art
