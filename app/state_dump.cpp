// The state dump, read from the registry and the settings store.
#include "app/state_dump.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "core/settings_keys.h"
#include "player/player_controller.h"

#include "engine/store/store.h"
#include "engine/ui/panel.h"

#include <cmath>

namespace app {
namespace {

// 0.3f reads 0.3, not 0.30000001192092896: floats to the digits they really hold.
double Readable(float value) { return std::round(static_cast<double>(value) * 1e6) / 1e6; }

}  // namespace

void FillStateDump(const engine::Scene& scene, const engine::SettingsStore& store, engine::Json& dump) {
  namespace Core = Kavrin::Core;
  const Core::GameData* data = Core::CORE::Data;
  dump["state"] = data != nullptr ? Core::ToString(data->GameState()) : "none";
  dump["level"] = store.GetInt(Core::Keys::LastLevel, Core::Keys::LastLevelDefault) + 1;
  dump["money"] = data != nullptr ? data->Money() : store.GetInt(Core::Keys::Money, Core::Keys::MoneyDefault);
  dump["store"] = store.ToJson();
  dump["panels"] = engine::ShownPanels(scene);
  if (const auto* player = Kavrin::Scripts::Main::PlayerController::Instance)
    dump["player"] = {{"myValue", player->myValue},
                      {"myBulletValue", player->myBulletValue},
                      {"fireRate", Readable(player->fireRate)},
                      {"range", Readable(player->range)}};
}

}  // namespace app
