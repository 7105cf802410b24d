// The remote parameters: every key the game asks the remote configuration for, with the
// default built into the game. The defaults are the complete offline tuning — with no remote
// configuration at all the game plays with exactly these values. Keys are case-sensitive and
// are also the names of GameData's read-only properties.
//
// Every number has a sane range, [lo, hi], wide enough for any tuning a designer means and
// narrow enough that no value can stall the flow (a finish speed of 0, an offer delayed for
// 1e30 seconds, a no-thanks button that never shows). A remote value outside it is treated
// like one that does not parse: one log line and the default. Integer lists name their
// shortest length, the range of every element, and whether the elements must not fall.
// docs/limits.md lists the ranges with the reason for each.
// Leaves out reading and parsing (core/remote_params.h) and what each value means in play
// (with the code that uses it).
#pragma once

#include <array>
#include <limits>
#include <string_view>

namespace Kavrin::Core::Remote {

struct IntParam {
  std::string_view key;
  int def;
  int lo = std::numeric_limits<int>::min();
  int hi = std::numeric_limits<int>::max();
};
struct FloatParam {
  std::string_view key;
  float def;
  float lo = -std::numeric_limits<float>::max();
  float hi = std::numeric_limits<float>::max();
};
struct BoolParam {
  std::string_view key;
  bool def;
};
// Lists travel as text with '*' between elements; the default is that text.
struct ListParam {
  std::string_view key;
  std::string_view def;
  // Integer lists only:
  int minCount = 1;
  int lo = std::numeric_limits<int>::min();
  int hi = std::numeric_limits<int>::max();
  bool ascending = false;  // every element at least the one before it
};

// Ranges shared by several parameters.
inline constexpr int kRateLimit = 1000;           // every n-th level, either sign
inline constexpr int kMaxAmount = 1'000'000'000;  // money, prices, values: far below int overflow

// --- level rates (every n-th level, MatchesLevelRate) ---
inline constexpr IntParam MegaOffer_LevelRate{"MegaOffer_LevelRate", 5, -kRateLimit, kRateLimit};
inline constexpr IntParam SingleOffer_LevelRate{"SingleOffer_LevelRate", 3, -kRateLimit, kRateLimit};
inline constexpr IntParam MultiShot_LevelRate{"MultiShot_LevelRate", 7, -kRateLimit, kRateLimit};
inline constexpr IntParam BonusOffer_LevelRate{"BonusOffer_LevelRate", 4, -kRateLimit, kRateLimit};
inline constexpr IntParam Collectable_Item_Rate{"Collectable_Item_Rate", 5, -kRateLimit, kRateLimit};
inline constexpr IntParam Collectable_Pet_Rate{"Collectable_Pet_Rate", 6, -kRateLimit, kRateLimit};
inline constexpr IntParam ChestKey_Shown_Rate{"ChestKey_Shown_Rate", 3, -kRateLimit, kRateLimit};
inline constexpr IntParam Revive_Shown_Rate{"Revive_Shown_Rate", 4, -kRateLimit, kRateLimit};
inline constexpr IntParam LevelEnd_Gate_Rate{"LevelEnd_Gate_Rate", 5, -kRateLimit, kRateLimit};
inline constexpr IntParam Fight_Offer_Rate{"Fight_Offer_Rate", 3, -kRateLimit, kRateLimit};

// --- other integers ---
inline constexpr IntParam SingleOffer_BulletCount_Rate{"SingleOffer_BulletCount_Rate", 70, 0, 100};  // percent
inline constexpr IntParam StartOffer_BulletCount_Rate{"StartOffer_BulletCount_Rate", 50, 0, 100};    // percent
inline constexpr IntParam StartOffer_FireRate_Rate{"StartOffer_FireRate_Rate", 25, 0, 100};          // percent
inline constexpr IntParam StartOffer_Reward_Level{"StartOffer_Reward_Level", 2, 0, 20};
inline constexpr IntParam NoThanksWaitTime{"NoThanksWaitTime", 2, 0, 30};  // seconds
inline constexpr IntParam RateShowLevel{"RateShowLevel", 3, 0, kMaxAmount};
inline constexpr IntParam Level_End_Speed{"Level_End_Speed", 150, 1, 1500};
inline constexpr IntParam Bullet_Upgrade_Increase_Value{"Bullet_Upgrade_Increase_Value", 1, 0, 1000};
inline constexpr IntParam StartCount_Upgrade_Increase_Value{"StartCount_Upgrade_Increase_Value", 10, 0, 100000};
inline constexpr IntParam BonusLevel_Given_Percent{"BonusLevel_Given_Percent", 40, 0, 100};
inline constexpr IntParam Best_Value_MoneyAmount{"Best_Value_MoneyAmount", 50, 0, 1000000};
inline constexpr IntParam Level_Loop_StartLevel{"Level_Loop_StartLevel", 5, 0, 100000};  // 0-based level index

// --- floats (the _DRD keys are the Android values) ---
inline constexpr FloatParam Vibration_Rate{"Vibration_Rate", 0.25f, 0.f, 10.f};  // seconds
inline constexpr FloatParam Vibration_Rate_DRD{"Vibration_Rate_DRD", 0.5f, 0.f, 10.f};
inline constexpr FloatParam Shake_Rate{"Shake_Rate", 0.15f, 0.f, 10.f};  // seconds
inline constexpr FloatParam Shake_Rate_DRD{"Shake_Rate_DRD", 0.25f, 0.f, 10.f};
inline constexpr FloatParam Rulo_Speed{"Rulo_Speed", 1.f, 0.1f, 10.f};
inline constexpr FloatParam LevelEndBlock_Rate{"LevelEndBlock_Rate", 5.f, 0.5f, 50.f};
inline constexpr FloatParam OfferDelay{"OfferDelay", 1.f, 0.f, 30.f};  // seconds

// --- booleans ---
inline constexpr BoolParam Debugger{"Debugger", true};
inline constexpr BoolParam Collectable_Pet_Status{"Collectable_Pet_Status", true};
inline constexpr BoolParam Collectable_Pet_Leg_Status{"Collectable_Pet_Leg_Status", true};
inline constexpr BoolParam LevelEndBlock_Gate_Status{"LevelEndBlock_Gate_Status", false};
inline constexpr BoolParam Fight_Offer_Status{"Fight_Offer_Status", true};
inline constexpr BoolParam Best_Value_MoneyGift{"Best_Value_MoneyGift", true};
inline constexpr BoolParam MoneyPack_Animation{"MoneyPack_Animation", false};

// --- integer lists ---
// The finish lays ten pieces at once and repeats the last value past the list's end: fewer
// values than that, or values that fall, give a finish that a strong player never stops in.
inline constexpr int kMinFinishBlockValues = 10;
// The five upgrade price lists share one default (20 levels).
inline constexpr std::string_view kUpgradePrices =
    "400*700*1200*1900*3000*5000*8350*13700*15000*19400*19900*20400*21400*22500*23400*24500*26000*29400*30400*"
    "35400";
inline constexpr ListParam Offer_StartCounts{"Offer_StartCounts", "250*400*600*750*900", 1, 0, kMaxAmount};
inline constexpr ListParam Offer_BulletCounts{"Offer_BulletCounts", "8*15*25*50*100", 1, 0, kMaxAmount};
inline constexpr ListParam Single_Offer_StartCounts{"Single_Offer_StartCounts", "200*300*400*500*600", 1, 0,
                                                    kMaxAmount};
inline constexpr ListParam Single_Offer_BulletCounts{"Single_Offer_BulletCounts", "3*6*12*15*18", 1, 0, kMaxAmount};
inline constexpr ListParam UpgradePrice_Income{"UpgradePrice_Income", kUpgradePrices, 1, 0, kMaxAmount};
inline constexpr ListParam UpgradePrice_Start_Count{"UpgradePrice_Start_Count", kUpgradePrices, 1, 0, kMaxAmount};
inline constexpr ListParam UpgradePrice_Range{"UpgradePrice_Range", kUpgradePrices, 1, 0, kMaxAmount};
inline constexpr ListParam UpgradePrice_FireRate{"UpgradePrice_FireRate", kUpgradePrices, 1, 0, kMaxAmount};
inline constexpr ListParam UpgradePrice_Bullet_Count{"UpgradePrice_Bullet_Count", kUpgradePrices, 1, 0, kMaxAmount};
inline constexpr ListParam MoneyValue{"MoneyValue", "15*30", 1, 0, 1000000};  // pickup money from [0] up to [1] − 1
inline constexpr ListParam LevelEndBlock_Values{
    "LevelEndBlock_Values",
    "5*8*12*25*50*70*90*150*190*250*290*320*380*450*510*550*590*620*690*720*790*820*890*920*950*999*1500*2500*"
    "2900*3500*4500*5200*5900*6500*7500*9000*10250*11000*18000*25000*32000*50000*55000*62000*70000*75000*82000*"
    "90000*92000*95000*99000*99999",
    kMinFinishBlockValues,
    1,
    kMaxAmount,
    true};
inline constexpr ListParam LevelEnd_Gate_Values{"LevelEnd_Gate_Values",
                                                "200*500*1000*1500*2500*5000*8000*15000*20000*40000*50000*75000*90000",
                                                1,
                                                1,
                                                kMaxAmount,
                                                true};
inline constexpr ListParam Chestroom_Get_Reward_Click_Count_Array{
    "Chestroom_Get_Reward_Click_Count_Array", "2*4*5*5*2*6*7*8*9*5*3*9*5*2*6*7*8*9*5*3*9*5*2*6*7*8*9*5*3*9*5*2*6*7*8",
    1, 1, 9};
inline constexpr ListParam Chestroom_Reward_Sort{"Chestroom_Reward_Sort", "1*2*3*4*5*6*7*8*9*10*11*12*13*14*2000", 1,
                                                 std::numeric_limits<int>::min(), kMaxAmount};

// --- text lists ---
// The trailing '*' gives a fifteenth, empty element; the wheel takes the first 14.
inline constexpr ListParam Spinner_Reward_Sort{
    "Spinner_Reward_Sort",
    "0:750*0:1000*1:Skin:2*2:Trail:1*3:Pas*0:10000*3:Pas*0:500*0:250*0:100*0:150*0:500*0:1000*0:350*"};
// 1-based numbers of the level data assets in play order; parsed when a level is chosen.
inline constexpr ListParam Level_Sort{
    "Level_Sort",
    "1*2*3*4*5*6*7*63*66*61*70*8*9*10*11*69*12*72*74*71*62*13*14*15*73*16*17*18*65*19*20*21*76*22*23*24*77*78*79*"
    "25*26*27*28*29*30*31*32*33*34*35*36*64*37*38*39*40*41*67*68*42*43*44*45*46*47*48*49*50*75*51*52*53*54*55*56*"
    "57*58*59*60*80*81*82*83*84*85*86*87*88*89*90*91*92*93*94*95*96*97*98*99*100*101*102*103*104*105*106*107*108*"
    "109*110*111*112*113*114*115*116*117*118*119*120*121*122*123*124*125*126*127*128*129*130*131*132*133*134*135*"
    "136*137*138*139*140*141"};

// Every parameter by kind, for the state dump, the debug console and the defaults check.
inline constexpr std::array kIntParams{
    MegaOffer_LevelRate,
    SingleOffer_LevelRate,
    MultiShot_LevelRate,
    BonusOffer_LevelRate,
    Collectable_Item_Rate,
    Collectable_Pet_Rate,
    ChestKey_Shown_Rate,
    Revive_Shown_Rate,
    LevelEnd_Gate_Rate,
    Fight_Offer_Rate,
    SingleOffer_BulletCount_Rate,
    StartOffer_BulletCount_Rate,
    StartOffer_FireRate_Rate,
    StartOffer_Reward_Level,
    NoThanksWaitTime,
    RateShowLevel,
    Level_End_Speed,
    Bullet_Upgrade_Increase_Value,
    StartCount_Upgrade_Increase_Value,
    BonusLevel_Given_Percent,
    Best_Value_MoneyAmount,
    Level_Loop_StartLevel,
};
inline constexpr std::array kFloatParams{
    Vibration_Rate, Vibration_Rate_DRD, Shake_Rate, Shake_Rate_DRD, Rulo_Speed, LevelEndBlock_Rate, OfferDelay,
};
inline constexpr std::array kBoolParams{
    Debugger,           Collectable_Pet_Status, Collectable_Pet_Leg_Status, LevelEndBlock_Gate_Status,
    Fight_Offer_Status, Best_Value_MoneyGift,   MoneyPack_Animation,
};
inline constexpr std::array kIntListParams{
    Offer_StartCounts,
    Offer_BulletCounts,
    Single_Offer_StartCounts,
    Single_Offer_BulletCounts,
    UpgradePrice_Income,
    UpgradePrice_Start_Count,
    UpgradePrice_Range,
    UpgradePrice_FireRate,
    UpgradePrice_Bullet_Count,
    MoneyValue,
    LevelEndBlock_Values,
    LevelEnd_Gate_Values,
    Chestroom_Get_Reward_Click_Count_Array,
    Chestroom_Reward_Sort,
};
inline constexpr std::array kTextListParams{Spinner_Reward_Sort, Level_Sort};

}  // namespace Kavrin::Core::Remote
