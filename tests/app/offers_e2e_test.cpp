// The offers before a level and after a win, end to end through the built binary: a saved game
// reloads into the level whose offer is due (the first load of a run shows the loading screen
// instead), and the script takes items, says no thanks or fights as a finger would.
#include "tests/app/saved_game_e2e.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

using engine::Json;
using OffersE2E = testing::SavedGameE2E;
using ::testing::Contains;
using testing::Dump;
using ::testing::ElementsAre;
using testing::kThroughAdvert;
using ::testing::Not;
using testing::Tap;
using testing::Wait;

// The reload into the saved level, and its offer's no thanks grown in (1 s + 2 s + 0.2 s).
const std::string kReload = R"({"console": "reload"})";
// 0.1 s longer than that sum, so a tap that follows finds the button fully grown.
const std::string kToNoThanks = Wait(3.3);

// Names of the custom analytics events in log order. An event without a name gives an empty string
// instead of being dropped, so the ElementsAre checks on this list also fail on unnamed or extra
// events.
std::vector<std::string> CustomNames(const testing::GameRun& run) {
  std::vector<std::string> names;
  for (const Json& e : run.OfType("analytics"))
    if (e.value("event", "") == "custom") names.push_back(e.value("name", ""));
  return names;
}

// Takes the pack's items one by one with a dump after each, then reloads. No level was won in
// between, so the same level comes up with its pack again, now one step further on.
TEST_F(OffersE2E, BothMegaPackItemsTakenCloseThePackAndTheNextOneOffersMore) {
  Save("LastLevel", 4);  // level 5: the mega pack
  // The last wait is shorter than kToNoThanks because nothing is tapped after it.
  const testing::GameRun run =
      Play({kReload, kToNoThanks, Dump("first"), Tap("megaOfferStartCountItemGet"), kThroughAdvert, Dump("one"),
            Tap("megaOfferBulletCountItemGet"), kThroughAdvert, Dump("both"), kReload, Wait(1.5), Dump("next")});
  const Json first = DumpOf(run, "first");
  EXPECT_THAT(first["panels"], Contains("startPackPanel"));
  EXPECT_EQ(first["labels"].value("megaOfferStartCountItemAmount", ""), "START AS 250");
  EXPECT_EQ(first["labels"].value("megaOfferBulletCountItemAmount", ""), "SHOOT WITH +9");
  EXPECT_EQ(first["labels"].value("megaOfferStartCountItemLevel", ""), "Level 1");

  // One item taken leaves the pack open for the other: the close text turns to "Continue", and the
  // start count of 250 already applies to the player.
  const Json one = DumpOf(run, "one");
  EXPECT_THAT(one["panels"], Contains("startPackPanel"));
  EXPECT_EQ(one["labels"].value("offerPanelCloseText", ""), "Continue");
  EXPECT_EQ(one["player"].value("myValue", 0), 250);

  const Json both = DumpOf(run, "both");
  EXPECT_THAT(both["panels"], Not(Contains("startPackPanel")));
  EXPECT_EQ(both["player"].value("myBulletValue", 0), 9);
  EXPECT_EQ(both["labels"].value("lvlText0", ""), "Lv 1") << "the upgrade buttons are back";
  // Each item keeps its own pack level: MegaPack_Level_0 is for the start count, MegaPack_Level_1
  // for the bullets. Both count from 1, so one purchase makes them 2.
  EXPECT_EQ(both["store"].value("MegaPack_Level_0", 0), 2);
  EXPECT_EQ(both["store"].value("MegaPack_Level_1", 0), 2);
  EXPECT_THAT(CustomNames(run), ElementsAre("RW_StartAs_MegaPack", "RW_BulletCount_MegaPack"));

  // Level 2 picks the second entry for each item: 400 after 250, and +16 after +9.
  const Json next = DumpOf(run, "next");
  EXPECT_EQ(next["labels"].value("megaOfferStartCountItemAmount", ""), "START AS 400");
  EXPECT_EQ(next["labels"].value("megaOfferBulletCountItemAmount", ""), "SHOOT WITH +16");
  EXPECT_EQ(next["labels"].value("megaOfferStartCountItemLevel", ""), "Level 2");
}

TEST_F(OffersE2E, ARemoteListShorterThanItsLevelOffersItsLastEntryAndSaysSoOnce) {
  Save("LastLevel", 4);
  // Past the end of the remote list below, which has three entries.
  Save("MegaPack_Level_1", 5);
  const testing::GameRun run = Play({kReload, kToNoThanks, Dump("offer")}, R"({"Offer_BulletCounts": "8*15*25"})");
  const Json offer = DumpOf(run, "offer");
  // Level 5 falls back to the third entry, 25, and the label reads one more than the entry, so
  // +26. The level shown is the entry's, 3, not the stored 5.
  EXPECT_EQ(offer["labels"].value("megaOfferBulletCountItemAmount", ""), "SHOOT WITH +26");
  EXPECT_EQ(offer["labels"].value("megaOfferBulletCountItemLevel", ""), "Level 3");
  // Counted over the whole run, both scene loads included, so a record repeated for each load or
  // each text would make it more than 1.
  int logged = 0;
  for (const Json& e : run.OfType("log")) logged += e.value("code", "") == "OFFER_LIST_SHORT" ? 1 : 0;
  EXPECT_EQ(logged, 1);
}

TEST_F(OffersE2E, TheStartOfferTakenRaisesBulletCountTwoLevelsAndTheFirstIsAlwaysBullets) {
  // The remote configuration sets the fire rate's share to 100, and still the title and the stored
  // upgrade below must be those of the bullets.
  const testing::GameRun run =
      Play({kReload, kToNoThanks, Dump("offer"), Tap("buttonStartOfferGet"), kThroughAdvert, Dump("taken")},
           R"({"StartOffer_FireRate_Rate": 100})");
  const Json offer = DumpOf(run, "offer");
  EXPECT_THAT(offer["panels"], Contains("startOfferPanel"));
  EXPECT_EQ(offer["labels"].value("startOfferTitleText", ""), "SHOOT MORE!");
  EXPECT_EQ(offer["labels"].value("startOfferOldLevelText", ""), "Lv 1");
  EXPECT_EQ(offer["labels"].value("startOfferNewLevelText", ""), "Lv 3");
  // Taking the offer moves the upgrade from 1 to 3 in the store and on its button, and sets
  // first_bullet_offer, which records that the first bullet offer has been used.
  const Json taken = DumpOf(run, "taken");
  EXPECT_THAT(taken["panels"], Not(Contains("startOfferPanel")));
  EXPECT_EQ(taken["store"].value("upgrade0_levelbutton", 0), 3);
  EXPECT_EQ(taken["labels"].value("lvlText0", ""), "Lv 3");
  EXPECT_EQ(taken["store"].value("first_bullet_offer", 0), 1);
  EXPECT_THAT(CustomNames(run), ElementsAre("RW_Upgrade_Offer"));
}

TEST_F(OffersE2E, TheBonusOfferPlaysTheBonusLevel) {
  Save("LastLevel", 3);  // level 4: the bonus offer
  // The offer is dumped before and after it is taken, then play is pressed to show that the bonus
  // level really starts.
  const testing::GameRun run = Play({kReload, kToNoThanks, Dump("offer"), Tap("buttonBonusGet"), kThroughAdvert,
                                     Dump("bonus"), Tap("buttonPlay"), Wait(0.5), Dump("playing")});
  EXPECT_THAT(DumpOf(run, "offer")["panels"], Contains("panelBonusOffer"));
  const Json bonus = DumpOf(run, "bonus");
  EXPECT_THAT(bonus["panels"], Not(Contains("panelBonusOffer")));
  EXPECT_EQ(bonus["labels"].value("levelText", ""), "Bonus Level");
  // The fallback of -1 keeps a missing key from passing as the expected 0.
  EXPECT_EQ(bonus["store"].value("BonusOfferAvailable", -1), 0);
  EXPECT_EQ(DumpOf(run, "playing").value("state", ""), "OnGame");
  const std::vector<Json> custom = run.OfType("analytics");
  bool reported = false;
  // The parameters must equal this one-entry object exactly, so an extra parameter fails as well
  // as a wrong Entry_Type.
  for (const Json& e : custom)
    if (e.value("name", "") == "RW_Bonus_Level") reported = e["params"] == Json{{"Entry_Type", "BonusOffer"}};
  EXPECT_TRUE(reported);
}

TEST_F(OffersE2E, TheFightOffersOpponentIsTheOneTheFightLevelLoadsAfterTheReload) {
  Save("LastLevel", 2);  // level 3: a single pack, and a fight offer after the win
  // The way to the fight offer: decline the single pack, play, win by console, decline the popup
  // at the level's end, then collect the earnings. Each wait lets the next button appear before it
  // is tapped.
  const testing::GameRun run =
      Play({kReload, kToNoThanks, Tap("megaPackNoThanksButton"), Tap("buttonPlay"), R"({"console": "win"})", Wait(4.3),
            Tap("levelEndPopupNoThanks"), Wait(3.1), Tap("buttonLevelEarnGet"), Wait(3.9), Dump("offer"),
            Tap("buttonFightGet"), kThroughAdvert, Dump("fight")});
  const Json offer = DumpOf(run, "offer");
  ASSERT_THAT(offer["panels"], Contains("fightPanel"));
  // The fallback of -1 lies outside both ranges, so a choice that was never stored fails the
  // checks below. Valid flags are 0 to 6 and names 0 to 14.
  const int flag = offer["store"].value("selectedFlag", -1);
  const int name = offer["store"].value("selectedName", -1);
  EXPECT_GE(flag, 0);
  EXPECT_LE(flag, 6);
  EXPECT_GE(name, 0);
  EXPECT_LE(name, 14);
  // The plate shows the opponent chosen (it was left empty once: its displays went unbound).
  const std::string shown = offer["labels"].value("fightName", "");
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(offer["labels"].value("fightInvite", ""), shown + " INVITES you to a duel");

  // The opponent crosses the reload through the store: the fight level must keep both indices and
  // not draw new ones.
  const Json fight = DumpOf(run, "fight");
  EXPECT_EQ(fight["labels"].value("levelText", ""), "Boss Level");
  EXPECT_EQ(fight["store"].value("selectedFlag", -1), flag);
  EXPECT_EQ(fight["store"].value("selectedName", -1), name);
  // Three loads: the start of the run, the console's reload, and the fight level once its offer is
  // taken. Winning adds none before the fight offer shows.
  std::vector<std::string> kinds;
  for (const Json& e : run.OfType("scene_load")) kinds.push_back(e.value("kind", ""));
  EXPECT_THAT(kinds, ElementsAre("normal", "normal", "fight"));
  std::vector<std::string> offers;
  // An exact list, so an offer on the run's first load or on the fight level would fail it too.
  for (const Json& e : run.OfType("offer")) offers.push_back(e.value("name", ""));
  EXPECT_THAT(offers, ElementsAre("ShowSingleOfferItem", "ShowFightLevelOffer")) << "none on the fight level";
}

// An item picked up on the track is offered where the run ends, even through the door; the
// autopilot's no thanks then wins the level.
TEST_F(OffersE2E, APickedUpTrailIsOfferedAtTheLevelEnd) {
  // Play is pressed and the trail granted by script; after that the autopilot plays for 70 s, long
  // enough to end the level, answer the offer and load the next scene. The empty string passes no
  // remote configuration text.
  const testing::GameRun run =
      Play({Tap("buttonPlay"), R"({"console": "found trail 3"})", R"({"wait": 70, "autopilot": true})", Dump("end")},
           "", {"--autopilot"});
  const std::vector<Json> loads = run.OfType("scene_load");
  std::vector<std::string> offers;
  for (const Json& e : run.OfType("offer")) offers.push_back(e.value("name", ""));
  // An assertion, because front() below needs a list that is not empty.
  ASSERT_THAT(offers, Contains("OpenShopOfferPanel"));
  EXPECT_EQ(offers.front(), "OpenShopOfferPanel") << "before the level is won";
  // One event whose level is 2, not two events: the 70 s must hold exactly one win.
  EXPECT_THAT(run.AnalyticsLevels("level_completed"), ElementsAre(2));
  // The load at the start of the run counts here as well, so two means at least one more after it.
  EXPECT_GE(loads.size(), 2u) << "the level ended and the next one loaded";
}

}  // namespace
}  // namespace app
