// FakePlayerNameHandler: filling the plate.
#include "level_objects/props/fake_player_name_handler.h"

#include <utility>

namespace Kavrin {

void FakePlayerNameHandler::SetUI(std::string flag, std::string names) {
  myFlag = std::move(flag);
  myName = std::move(names);
  if (isOffer) myOfferText = myName + " INVITES you to a duel";
}

}  // namespace Kavrin
