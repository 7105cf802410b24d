// HouseAdvert: the full-screen advert of the local advert provider, drawn as the game's own
// house advert over every screen, for every rewarded advert whoever asked for it. While the
// provider shows one: the screen ("panelHouseAdvert") is on and takes every touch, its
// countdown says the seconds left and fills its bar, "houseAdvertSkip" appears once skipping
// opens (a skipped advert rewards nothing), and at the end "houseAdvertClose" (the end card's
// close). The buttons call the provider; its answer reaches the game the usual way (SDK).
// Lives on an always-active object; the screen is its child.
// Leaves out the advert's rules (engine/services/rewarded_ads.h) and any network advert.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/services/listeners.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Kavrin::Core {

class HouseAdvert : public engine::Component {
 public:
  engine::ObjectRef screen;
  engine::Ref<engine::Label> countdown;  // the seconds left, round up
  engine::Ref<engine::Image> progress;   // fills over the advert
  engine::ObjectRef countdownPlate;      // holds the countdown; gives way to the close
  engine::ObjectRef skipButton;
  engine::ObjectRef closeButton;
  engine::Ref<engine::Label> message;  // what the viewer gets

  // Listens to the provider so the screen is up in the very frame the advert opens, and gone
  // in the frame it closes.
  void Start() override;
  void Update() override;
  // The buttons' actions.
  void Skip();
  void Close();

 private:
  void Refresh();

  engine::ListenerConnection opened_;
  engine::ListenerConnection closed_;
};

}  // namespace Kavrin::Core
