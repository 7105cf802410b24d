// Telling the phone's system from the browser's own words.
#include "engine/platform/device_info.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::platform {
namespace {

// Sorts a browser into Android, iOS or other by case-blind substring tests on its two
// descriptions, consulting the touch count only for a Mac, and gives each result a fixed lowercase
// name.
bool Contains(std::string_view text, std::string_view word) {
  // The cast matters: std::tolower is undefined for a negative char, which non-ASCII bytes can be.
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

DeviceOs OsFromBrowser(std::string_view userAgent, std::string_view platformHint, int maxTouchPoints) {
  // Either string is enough: a hint of "Linux armv8l" still gives Android when the user agent
  // names it. Text naming both systems counts as Android.
  if (Contains(platformHint, "android") || Contains(userAgent, "android")) return DeviceOs::Android;
  if (Contains(userAgent, "iphone") || Contains(userAgent, "ipad") || Contains(userAgent, "ipod") ||
      Contains(platformHint, "iphone") || Contains(platformHint, "ipad") || Contains(platformHint, "ipod"))
    return DeviceOs::IOS;
  // iPadOS asks for desktop pages as a Mac; Macs have no touch screen.
  if ((Contains(platformHint, "mac") || Contains(userAgent, "macintosh")) && maxTouchPoints > 1) return DeviceOs::IOS;
  // A Mac reporting 0 or 1 touch points ends here.
  return DeviceOs::Other;
}

const char* DeviceOsName(DeviceOs os) {
  switch (os) {
    case DeviceOs::Android: return "android";
    case DeviceOs::IOS: return "ios";
    case DeviceOs::Other: break;
  }
  return "other";
}

}  // namespace engine::platform
