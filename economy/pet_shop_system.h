// PetShopSystem: the pet shop's little scene, one preview pet per pet index, only the chosen
// one shown. An index outside the list hides them all.
#pragma once

#include "engine/scene/scene.h"

#include <vector>

class PetShopSystem : public engine::Component {
 public:
  std::vector<engine::ObjectRef> allPets;

  void SetSelectedPet(int index) {
    for (std::size_t i = 0; i < allPets.size(); ++i)
      if (engine::GameObject* pet = allPets[i].get()) pet->SetActive(static_cast<int>(i) == index);
  }
};
