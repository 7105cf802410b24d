// ShownPanels: the list the state dump prints.
#include "engine/ui/panel.h"

#include "engine/scene/scene.h"

namespace engine {

std::vector<std::string> ShownPanels(const Scene& scene) {
  std::vector<std::string> names;
  for (const Panel* panel : scene.FindObjectsOfType<Panel>())
    if (panel->enabled()) names.push_back(panel->gameObject().name());
  return names;
}

}  // namespace engine
