// CORE: the registry of the scene-wide services. Each service sets its field when it is
// created, so after a scene reload the fields point at the new scene's services. A service
// clears its own field when it is destroyed (if the field still points at it), so a field is
// either the live service or empty, never a dead one.
#pragma once

namespace Kavrin::Core {

class Debugger;
class GameData;
class HapticManager;
class LevelManager;
class SDK;
class SFXManager;
class UIManager;

struct CORE {
  static inline Kavrin::Core::LevelManager* LevelManager = nullptr;
  static inline Kavrin::Core::GameData* Data = nullptr;
  static inline Kavrin::Core::UIManager* UI = nullptr;
  static inline Kavrin::Core::HapticManager* Haptics = nullptr;
  static inline Kavrin::Core::SFXManager* SFX = nullptr;
  static inline Kavrin::Core::SDK* SDK = nullptr;
  static inline Kavrin::Core::Debugger* Debug = nullptr;

  // For a service's OnDestroy: empties `field` if it still names `self`.
  template <class T>
  static void Unregister(T*& field, const T* self) {
    if (field == self) field = nullptr;
  }
};

}  // namespace Kavrin::Core
