// ComboBlockHandler: the root of one combo finish piece; its first child carries the piece's
// BlockHandler. So far only the marker the level end looks for; the piece's set-up comes with
// the finish.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::SCRIPTS::MAIN {

class ComboBlockHandler : public engine::Component {};

}  // namespace Kavrin::SCRIPTS::MAIN
