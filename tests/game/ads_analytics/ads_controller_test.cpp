// Pausing around adverts and the one run-long instance of each controller; impression
// revenue reporting.
#include "ads_analytics/ads_controller.h"
#include "ads_analytics/controller_analytics.h"
#include "ads_analytics/sdk.h"

#include "engine/core/log.h"
#include "tests/game/ads_analytics/ads_fixture.h"

#include <gtest/gtest.h>

namespace Kavrin::Testing {
namespace {

using Core::AdsController;
using Core::ControllerAnalytics;

// Plays adverts through the real scene objects and checks what the controllers do around them:
// game time stops, audio is muted, and revenue is reported once the advert has run. The
// constructor registers a scene builder, so a reload builds a second pair of controllers while the
// static instance pointers must keep naming the first. Tests start an advert through
// Core::CORE::SDK, then let WatchAdvert step frames until the provider closes it.
class AdsControllerTest : public AdsFixture {
 protected:
  AdsControllerTest() {
    // The builder has to be set before LoadScene, which runs it; the Step after that gives the
    // provider the update that makes it ready.
    world.SetSceneBuilder([this](engine::Scene& scene) { BuildScene(scene); });
    world.LoadScene();
    Step();
  }
  // What every scene load makes: the two run-long controllers and the facade.
  void BuildScene(engine::Scene& scene) {
    scene.CreateObject("AdsController").AddComponent<AdsController>();
    scene.CreateObject("ControllerAnalytics").AddComponent<ControllerAnalytics>();
    scene.CreateObject("SDK").AddComponent<Core::SDK>();
  }
  // A reload, then the frame whose end removes the copies the new scene destroyed.
  void Reload() {
    world.RequestReload();
    Step(2);
  }
};

TEST_F(AdsControllerTest, PausesWhileTheAdvertShowsAndRunsAtOneAfter) {
  ASSERT_NE(AdsController::instance, nullptr);
  EXPECT_TRUE(AdsController::instance->_initialized);
  EXPECT_TRUE(AdsController::instance->IsRewardedVideoAvailable());
  // Starting from 0.5 tells two behaviours apart: after the advert the scale is 1, not the value
  // it had before.
  world.time.SetTimeScale(0.5f);
  Core::CORE::SDK->ShowAds([](int) {});
  EXPECT_FLOAT_EQ(world.time.timeScale(), 0.f);
  EXPECT_TRUE(audio.muted());
  EXPECT_FALSE(AdsController::instance->IsRewardedVideoAvailable());
  const double before = world.time.time();
  WatchAdvert();  // the countdown runs on unscaled time
  EXPECT_FLOAT_EQ(world.time.timeScale(), 1.f);
  EXPECT_FALSE(audio.muted());
  // The slack is a single 1/60 s frame, so an advert that let game time run for its whole length
  // would fail here.
  EXPECT_NEAR(world.time.time(), before, 1.0 / 60.0 + 1e-6);  // the game stood still
}

TEST_F(AdsControllerTest, AudioMutedBeforeTheAdvertStaysMuted) {
  audio.SetMuted(true);
  Core::CORE::SDK->ShowAds([](int) {});
  WatchAdvert();
  EXPECT_TRUE(audio.muted());
}

TEST_F(AdsControllerTest, OneInstanceOfEachSurvivesEveryReload) {
  AdsController* ads = AdsController::instance;
  ControllerAnalytics* analytics = ControllerAnalytics::Instance;
  Reload();
  Reload();
  EXPECT_EQ(AdsController::instance, ads);
  EXPECT_EQ(ControllerAnalytics::Instance, analytics);
  // Matching pointers alone would not show that the copies are gone, so the objects in the scene
  // are counted too.
  EXPECT_EQ(world.scene.FindObjectsOfType<AdsController>(true).size(), 1u);
  EXPECT_EQ(world.scene.FindObjectsOfType<ControllerAnalytics>(true).size(), 1u);
  // Still pausing after the reloads, and still only once per advert.
  world.time.SetTimeScale(0.5f);
  Core::CORE::SDK->ShowAds([](int) {});
  EXPECT_FLOAT_EQ(world.time.timeScale(), 0.f);
  WatchAdvert();
  EXPECT_FLOAT_EQ(world.time.timeScale(), 1.f);
  // A leftover copy still listening would have reported this one advert a second time.
  EXPECT_EQ(Mobile("ad_impression").size(), 1u);
}

TEST_F(AdsControllerTest, ImpressionWithRevenueReportsSixParametersTwice) {
  Core::CORE::SDK->ShowAds([](int) {});
  WatchAdvert();
  ASSERT_EQ(Mobile("ad_impression").size(), 1u);
  ASSERT_EQ(Mobile("custom_ad_impression").size(), 1u);
  const engine::Json params = Mobile("ad_impression")[0]["params"];
  EXPECT_EQ(params, Mobile("custom_ad_impression")[0]["params"]);
  EXPECT_EQ(params.size(), 6u);
  EXPECT_EQ(params["ad_platform"], std::string(Core::AdsConfig::kMediationPlatform));
  EXPECT_EQ(params["ad_source"], "local");
  EXPECT_EQ(params["ad_unit_name"], "countdown");
  EXPECT_EQ(params["ad_format"], "rewarded_video");
  EXPECT_DOUBLE_EQ(params["value"].get<double>(), 0.012);
  EXPECT_EQ(params["currency"], "USD");
}

TEST_F(AdsControllerTest, ImpressionWithoutRevenueReportsNothing) {
  // The advert still plays to its end here, so the missing events come from the missing revenue
  // alone.
  ads.SetImpressionRevenue(std::nullopt);
  Core::CORE::SDK->ShowAds([](int) {});
  WatchAdvert();
  EXPECT_TRUE(Mobile("ad_impression").empty());
  EXPECT_TRUE(Mobile("custom_ad_impression").empty());
}

TEST_F(AdsControllerTest, DependencyCheckEnablesCollectionAndLogsAFailure) {
  ControllerAnalytics* analytics = ControllerAnalytics::Instance;
  ASSERT_NE(analytics, nullptr);
  EXPECT_TRUE(analytics->collectionEnabled());
  EXPECT_TRUE(analytics->appInstanceReady());
  engine::LogCapture logs;
  // This controller stands outside the scene and its handler is called directly. Status 2 is
  // logged and leaves the app instance not ready, yet collection is still enabled.
  ControllerAnalytics fresh;
  fresh.OnDependencyCheckComplete(2);
  EXPECT_TRUE(logs.Has("MOBILE_ANALYTICS_DEPENDENCIES"));
  EXPECT_TRUE(fresh.collectionEnabled());
  EXPECT_FALSE(fresh.appInstanceReady());
}

}  // namespace
}  // namespace Kavrin::Testing
