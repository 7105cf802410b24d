// FakePlayerNameHandler: the flag-and-name plate of the fight level's computer opponent, also
// used on the fight offer screen. SetUI fills it: the texts and the flag's sprite name stay on
// the plate (the level end reads them), and are written into the plate's displays — the
// objects named like the fields below the plate ("myFlag", "myName", "myOfferText"), bound
// when the plate wakes unless the template set them. A flag display is a UI Image (its sprite)
// or a mesh in the world (its material's main texture); a name display a UI Label or a
// TextMesh. A plate without displays keeps the texts only.
#pragma once

#include "engine/scene/scene.h"

#include <string>

namespace Kavrin {

class FakePlayerNameHandler : public engine::Component {
 public:
  std::string myFlag;       // sprite name of the country flag
  std::string myName;       // the opponent's name
  std::string myOfferText;  // the invitation on the offer screen
  bool isOffer = false;     // this plate belongs to the fight offer screen
  // Displays.
  engine::ObjectRef myFlagDisplay;
  engine::ObjectRef myNameDisplay;
  engine::ObjectRef myOfferTextDisplay;

  void Awake() override;
  void SetUI(std::string flag, std::string names);
};

}  // namespace Kavrin
