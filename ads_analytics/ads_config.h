// Configuration of the advertising side: the advertising SDK's application key and the name
// of the mediation platform that impression reports carry as "ad_platform". The attribution
// tokens of the rewarded milestones sit with the others in core/attribution_tokens.h.
#pragma once

#include <string_view>

namespace Kavrin::Core::AdsConfig {

inline constexpr std::string_view kAppKey = "1c7e9a4f2";  // 9 lowercase hex digits
inline constexpr std::string_view kMediationPlatform = "digitrunner_mediation";
inline constexpr std::string_view kImpressionCurrency = "USD";

}  // namespace Kavrin::Core::AdsConfig
