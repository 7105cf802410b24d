// The machine's own figures reach the game (Linux: /proc), and a browser's words tell the
// phone's system.
#include "engine/platform/device_info.h"

#include <gtest/gtest.h>

namespace engine::platform {
namespace {

// Checks two separate functions. ReadDeviceInfo depends on the machine running the test, so its
// figures are only held to plausible ranges, while OsFromBrowser gets fixed inputs and is checked
// row by row against a table.
TEST(DeviceInfo, LinuxReportsItsMemoryInMegabytes) {
  const DeviceInfo info = ReadDeviceInfo();
  EXPECT_GT(info.memoryMB, 64);
  EXPECT_LT(info.memoryMB, 64 * 1024 * 1024);  // MB, not kB
  EXPECT_GE(info.processorMHz, 0);             // virtual machines may not say
  EXPECT_EQ(info.os, DeviceOs::Other);         // a desktop
}

TEST(DeviceInfo, TellsThePhoneSystemFromTheBrowser) {
  struct Case {
    const char* what;
    const char* userAgent;
    const char* platformHint;
    // Decides where the texts agree: "MacIntel" with a Macintosh agent is an iPad at 5 touch
    // points and a Mac at 0.
    int touchPoints;
    DeviceOs expected;
  };
  // No single clue is enough. "Linux" appears for phones and desktops alike, Firefox names Android
  // only in the agent, the reduced agent only in the hint, and the Windows row has 10 touch points
  // yet stays Other.
  const Case cases[] = {
      {"Chrome on Android",
       "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36",
       "Android", 5, DeviceOs::Android},
      // A reduced user agent with the platform only in the client hints.
      {"reduced agent, client hint", "Mozilla/5.0 (Linux; K) AppleWebKit/537.36", "Android", 5, DeviceOs::Android},
      {"Firefox on Android", "Mozilla/5.0 (Android 13; Mobile; rv:121.0) Gecko/121.0 Firefox/121.0", "Linux armv8l", 5,
       DeviceOs::Android},
      {"Safari on iPhone",
       "Mozilla/5.0 (iPhone; CPU iPhone OS 17_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148",
       "iPhone", 5, DeviceOs::IOS},
      {"iPad asking for the desktop page",
       "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.2 Safari",
       "MacIntel", 5, DeviceOs::IOS},
      {"a Mac", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15", "MacIntel", 0, DeviceOs::Other},
      {"desktop Linux Chromium", "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 HeadlessChrome/120.0", "Linux", 0,
       DeviceOs::Other},
      {"Windows with a touch screen", "Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "Windows", 10, DeviceOs::Other},
      {"nothing said", "", "", 0, DeviceOs::Other},
  };
  for (const Case& c : cases) {
    // Adds the row's label to a failure, which would otherwise not tell which browser it was.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OsFromBrowser(c.userAgent, c.platformHint, c.touchPoints), c.expected);
  }
  EXPECT_STREQ(DeviceOsName(DeviceOs::Android), "android");
  EXPECT_STREQ(DeviceOsName(DeviceOs::IOS), "ios");
}

}  // namespace
}  // namespace engine::platform
