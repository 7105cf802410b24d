// FakePlayerNameHandler: the flag-and-name plate of the fight level's computer opponent, also
// used on the fight offer screen. SetUI fills it; so far the plate keeps the texts and the
// flag's sprite name, which its display reads.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Kavrin {

class FakePlayerNameHandler : public engine::Component {
 public:
  std::string myFlag;       // sprite name of the country flag
  std::string myName;       // the opponent's name
  std::string myOfferText;  // the invitation on the offer screen
  bool isOffer = false;     // this plate belongs to the fight offer screen

  void SetUI(std::string flag, std::string names);
};

}  // namespace Kavrin
