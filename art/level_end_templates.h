// Level-end templates: the money effects of the player's contacts and level end.
//
//   "MoneyCollect"       the burst where a money piece is picked up (destroyed after 2 s)
//   "BonusCoin"          one of the 50 coins of the bonus pay-out: a solid box with a rigid body
//                        (with drag, so it comes to rest where it lands) that the pay-out puts
//                        on the coin layer (18, "Coin"); coins on that layer pass through each
//                        other
//   "MoneyBonus"         the coin that flies from the best-value badge to the money counter
//   "BonusConvertMoney"  the burst where the number turns into coins: confetti and gold sparks
//                        (particles only: nothing of it stays once it has played)
// The player template names them in its moneyCollectPrefab, moneyPrefab, moneyBonusPrefab
// and bonusConvertMoneyPrefab; RegisterPlayerTemplates registers them with the player.
// Leaves out the effects' looks beyond a coloured box and a particle burst.
#pragma once

namespace engine {
class Scene;
}

namespace art {

inline constexpr const char* kMoneyCollectTemplateName = "MoneyCollect";
inline constexpr const char* kBonusCoinTemplateName = "BonusCoin";
inline constexpr const char* kMoneyBonusTemplateName = "MoneyBonus";
inline constexpr const char* kBonusConvertMoneyTemplateName = "BonusConvertMoney";

void RegisterLevelEndTemplates(engine::Scene& scene);

}  // namespace art
