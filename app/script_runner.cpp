// Script parsing (every error names its step), the finger-honest tap, and the step loop.
#include "app/script_runner.h"

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/services/debug_console.h"
#include "engine/services/event_log.h"
#include "engine/services/rewarded_ads.h"
#include "engine/ui/raycast.h"
#include "engine/ui/script_click.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"
#include "engine/world/world.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace app {
namespace {

// A frame that ends a wait may be a hair short of it after adding up many frame lengths.
constexpr double kWaitEpsilon = 1e-6;
// Where a thumb goes down to steer: across the middle, a little below the centre.
constexpr float kDragStartHeight = 0.7f;
// How much of a bad step its error message shows.
constexpr std::size_t kShownStepChars = 200;

// One row of the key table: a name as a script spells it and the engine's key code for it.
struct KeyName {
  const char* name;
  int key;
};
// Names here must be lower case: ParseKey lowers the script's text before it compares, so a row
// with a capital could not match.
constexpr std::array<KeyName, 8> kKeyNames{{{"space", engine::kKeySpace},
                                            {"escape", engine::kKeyEscape},
                                            {"enter", engine::kKeyEnter},
                                            {"left", engine::kKeyLeft},
                                            {"right", engine::kKeyRight},
                                            {"up", engine::kKeyUp},
                                            {"down", engine::kKeyDown},
                                            {"backquote", engine::kKeyBackquote}}};

// Turns a script's key text into a key code, or nothing when no key fits. A lone letter or digit
// becomes its upper-case character code, so "a" and "A" both give 65 and "7" gives 55; longer text
// is looked up in kKeyNames in any case, so "Escape" works.
std::optional<int> ParseKey(const std::string& text) {
  // The cast matters: the character functions are undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0])))
    return std::toupper(static_cast<unsigned char>(text[0]));
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const KeyName& k : kKeyNames)
    if (lower == k.name) return k.key;
  return std::nullopt;
}

// One step object to a ScriptStep, or the reason it is not one.
std::optional<std::string> ParseStep(const engine::Json& json, ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  if (!json.is_object()) return std::string("is not an object");
  // A name added here also needs its own branch below, ahead of the last one: the closing else
  // takes whatever is left to be adverts_available.
  static constexpr std::array<const char*, 10> kActions{
      "wait", "tap", "drag", "release", "key", "advert", "adverts_available", "console", "dump", "quit"};
  std::string action;
  // One pass over the keys settles that the step has at most one action and nothing unknown;
  // "frames" and "autopilot" pass for now and are matched to their action afterwards.
  for (const auto& [key, value] : json.items()) {
    (void)value;
    const bool isAction = std::find(kActions.begin(), kActions.end(), key) != kActions.end();
    if (!isAction && key != "frames" && key != "autopilot") return "has an unknown key \"" + key + "\"";
    if (!isAction) continue;
    if (!action.empty()) return "has two actions, \"" + action + "\" and \"" + key + "\"";
    action = key;
  }
  if (action.empty()) return std::string("has no action (wait, tap, drag, release, key, advert, ...)");
  if (json.contains("frames") && action != "drag") return std::string("has \"frames\", which only a drag takes");
  if (json.contains("autopilot") && action != "wait") return std::string("has \"autopilot\", which only a wait takes");

  if (action == "wait") {
    // Zero is allowed: BeforeFrame passes such a wait without spending a frame on it.
    const std::optional<double> seconds = engine::JsonNumber(json, "wait");
    if (!seconds || *seconds < 0.0) return std::string("\"wait\" needs seconds, a number of at least 0");
    step.kind = Kind::Wait;
    step.seconds = *seconds;
    if (json.contains("autopilot")) {
      const std::optional<bool> autopilot = engine::JsonBool(json, "autopilot");
      if (!autopilot) return std::string("\"autopilot\" needs true or false");
      step.flag = *autopilot;
    }
  } else if (action == "tap" || action == "console" || action == "dump") {
    // The three text actions share one check and differ only in the kind they set.
    const std::optional<std::string> text = engine::JsonString(json, action);
    if (!text || text->empty()) return "\"" + action + "\" needs a non-empty text";
    step.kind = action == "tap" ? Kind::Tap : action == "console" ? Kind::Console : Kind::Dump;
    step.text = *text;
  } else if (action == "drag") {
    // The key is known to exist, since the action's name was taken from this object.
    const engine::Json& delta = json["drag"];
    if (!delta.is_array() || delta.size() != 2 || !delta[0].is_number() || !delta[1].is_number())
      return std::string("\"drag\" needs [dx, dy] in pixels");
    // Each axis is checked by itself and in both directions. Written as a negated "at most", the
    // test also refuses a value that compares false with everything.
    for (const engine::Json& d : delta)
      if (!(std::fabs(d.get<double>()) <= kMaxDragPixels))
        return "\"drag\" moves at most " + std::to_string(static_cast<int>(kMaxDragPixels)) + " pixels either way";
    step.kind = Kind::Drag;
    step.delta = {delta[0].get<float>(), delta[1].get<float>()};
    if (json.contains("frames")) {
      // Accepts 1 to 100000. The lower bound matters because BeforeFrame divides the movement by
      // this number, the upper one keeps the cast to int in range.
      const std::optional<long long> frames = engine::JsonInt(json, "frames");
      if (!frames || *frames < 1 || *frames > 100000)
        return std::string("\"frames\" needs a whole number of at least 1");
      step.frames = static_cast<int>(*frames);
    }
  } else if (action == "release" || action == "quit") {
    // A missing value, one of another type and false all differ from true here, so "quit": false
    // is an error and not a step that does nothing.
    if (engine::JsonBool(json, action) != std::optional<bool>(true)) return "\"" + action + "\" takes only true";
    step.kind = action == "release" ? Kind::Release : Kind::Quit;
  } else if (action == "key") {
    const std::optional<std::string> text = engine::JsonString(json, "key");
    const std::optional<int> key = text ? ParseKey(*text) : std::nullopt;
    if (!key) return std::string("\"key\" needs a letter, a digit or a key name (space, escape, enter, left, ...)");
    step.kind = Kind::Key;
    step.key = *key;
  } else if (action == "advert") {
    const std::optional<std::string> text = engine::JsonString(json, "advert");
    // The answer is parsed here only to check it. The step keeps the text, and RunInstant parses
    // it again without checking, so this refusal is what it relies on.
    if (!text || !engine::ParseAdvertAnswer(*text)) return std::string("\"advert\" needs finish, skip, fail or none");
    step.kind = Kind::Advert;
    step.text = *text;
  } else {  // adverts_available
    const std::optional<bool> available = engine::JsonBool(json, "adverts_available");
    if (!available) return std::string("\"adverts_available\" needs true or false");
    step.kind = Kind::AdvertsAvailable;
    step.flag = *available;
  }
  return std::nullopt;
}

}  // namespace

// All or nothing: the first bad step ends the parse and no part of the script is returned. An
// empty "steps" list is a valid script with nothing to do.
ScriptParseResult ParseScript(std::string_view text) {
  // Depth is measured on the raw text, before ParseJson has to work through the nesting.
  if (engine::JsonNestsDeeperThan(text, engine::kMaxJsonDepth))
    return {std::nullopt, "the script nests lists or objects deeper than " + std::to_string(engine::kMaxJsonDepth) +
                              " levels; no script needs that"};
  const std::optional<engine::Json> json = engine::ParseJson(text);
  if (!json) return {std::nullopt, "the script is not JSON"};
  if (!json->is_object() || !json->contains("steps") || !(*json)["steps"].is_array())
    return {std::nullopt, "the script needs an object with a \"steps\" list"};
  Script script;
  int number = 0;
  for (const engine::Json& entry : (*json)["steps"]) {
    ++number;
    ScriptStep step;
    // ParseStep's reason is worded to follow the step, so the message reads "step 3", the step
    // itself, then "has no action ...". Numbers count from 1.
    if (const std::optional<std::string> error = ParseStep(entry, step)) {
      // The step as written, cut short: the message is for a terminal.
      std::string shown = engine::DumpJson(entry);
      if (shown.size() > kShownStepChars) shown = shown.substr(0, kShownStepChars) + "...";
      return {std::nullopt, "step " + std::to_string(number) + " " + shown + " " + *error};
    }
    script.steps.push_back(std::move(step));
  }
  return {std::move(script), {}};
}

// Both kinds of failure, an unreadable file and a bad script, come back with the path in the
// message, ready to print.
ScriptParseResult LoadScriptFile(const std::string& path) {
  const engine::FileRead file = engine::ReadRegularFile(path, kMaxScriptBytes);
  if (!file.ok()) return {std::nullopt, "script " + path + " " + file.whyNot};
  ScriptParseResult result = ParseScript(file.bytes);
  if (!result.script) result.error = "script " + path + ": " + result.error;
  return result;
}

// Climbs from the named object to the control on it or above it, so naming a button's label taps
// the button. The click goes through only if a touch at the control's centre would reach that same
// control.
bool TapByName(engine::Scene& scene, std::string_view name) {
  engine::GameObject* object = scene.Find(name);
  engine::Selectable* control = object != nullptr ? object->GetComponentInParent<engine::Selectable>() : nullptr;
  // Missing, inactive, without a control or not clickable: ClickByName says which and refuses.
  if (control == nullptr || engine::ClickRefusal(*control) != nullptr) return engine::ClickByName(scene, name);
  const auto* rect = control->gameObject().GetComponent<engine::UIRect>();
  if (rect != nullptr) {
    const engine::UIHit hit = engine::RaycastUI(scene, rect->screenBox().center());
    // Controls are compared, not objects: the topmost object may be another one as long as it
    // leads to this control.
    if (hit.control != control) {
      const std::string quoted = "'" + std::string(name) + "'";
      engine::LogWarn("UI_CLICK_REFUSED", "tap on " + quoted + " refused: " +
                                              (hit.object == nullptr ? std::string("it does not take touches now")
                                                                     : "'" + hit.object->name() + "' lies over it"));
      return false;
    }
  }
  return control->Click();
}

// Asks what TapByName would ask, without clicking or logging. The two must change together, or a
// caller could be told yes and then be refused.
bool CanTap(const engine::Scene& scene, std::string_view name) {
  engine::GameObject* object = scene.Find(name);
  engine::Selectable* control = object != nullptr ? object->GetComponentInParent<engine::Selectable>() : nullptr;
  if (control == nullptr || engine::ClickRefusal(*control) != nullptr) return false;
  const auto* rect = control->gameObject().GetComponent<engine::UIRect>();
  return rect == nullptr || engine::RaycastUI(scene, rect->screenBox().center()).control == control;
}

// The target's world must be set, as it is used unchecked; ads, console, events and fillDump may
// each be empty, and their steps then do less or nothing.
ScriptRunner::ScriptRunner(Script script, ScriptTarget target)
    : script_(std::move(script)), target_(std::move(target)) {}

// Clears the per-step counters, so time beyond one wait is not carried into the next. The finger
// is left as it is: it stays down across steps until a release.
void ScriptRunner::Advance() {
  ++next_;
  waited_ = 0.0;
  dragFrames_ = 0;
}

// The kind is tested as well as the flag because adverts_available stores its value in the same
// flag. False once the script has run out.
bool ScriptRunner::autopilotWaiting() const {
  return next_ < script_.steps.size() && script_.steps[next_].kind == ScriptStep::Kind::Wait &&
         script_.steps[next_].flag;
}

// Runs steps until one needs a frame to pass, then returns true; false means quit. Instant steps
// in a row therefore all happen before the same frame. Running out of steps also returns true, so
// the end of the script does not end the run.
bool ScriptRunner::BeforeFrame(double frameSeconds) {
  engine::Input& input = target_.world->input;
  // A key goes up one call after it went down, before any new step, so pressing the same key twice
  // in a row queues down, up, down. It also happens when the script has no steps left.
  if (keyToRelease_) {
    input.QueueKeyUp(*keyToRelease_);
    keyToRelease_.reset();
  }
  using Kind = ScriptStep::Kind;
  while (next_ < script_.steps.size()) {
    const ScriptStep& step = script_.steps[next_];
    switch (step.kind) {
      case Kind::Wait:
        // Tested before this frame's time is added: a wait of 1 s at 0.25 s a frame lets four
        // frames through, and the fifth call moves on to the next step.
        if (waited_ + kWaitEpsilon >= step.seconds) {
          Advance();
          continue;
        }
        waited_ += frameSeconds;
        return true;
      case Kind::Drag:
        // Putting the finger down takes a frame of its own. A drag of [100, 0] over 10 frames
        // spends 11 calls: one down, then ten moves of 10 pixels. If the finger is already down,
        // the drag continues from where it is and takes 10.
        if (!fingerDown_) {
          finger_ = {static_cast<float>(input.screenWidth()) * 0.5f,
                     static_cast<float>(input.screenHeight()) * kDragStartHeight};
          input.QueueFingerDown(0, finger_);
          fingerDown_ = true;
          return true;
        }
        finger_ += step.delta / static_cast<float>(step.frames);
        input.QueueFingerMove(0, finger_);
        if (++dragFrames_ >= step.frames) Advance();
        return true;
      case Kind::Key:
        input.QueueKeyDown(step.key);
        keyToRelease_ = step.key;
        Advance();
        return true;
      case Kind::Quit: Advance(); return false;
      default:
        RunInstant(step);
        Advance();
        continue;
    }
  }
  return true;
}

// Carries out the steps that need no frame of their own. A refused tap does not stop the script,
// since its result is not used.
void ScriptRunner::RunInstant(const ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::Tap: TapByName(target_.world->scene, step.text); break;
    case Kind::Release:
      // Without a finger down there is nothing to lift. After a release the next drag starts again
      // from the fixed starting point.
      if (fingerDown_) target_.world->input.QueueFingerUp(0, finger_);
      fingerDown_ = false;
      break;
    case Kind::Advert:
      if (target_.ads != nullptr) target_.ads->SetNextResult(*engine::ParseAdvertAnswer(step.text));
      break;
    case Kind::AdvertsAvailable:
      if (target_.ads != nullptr) target_.ads->SetAvailable(step.flag);
      break;
    case Kind::Console:
      if (target_.console != nullptr) target_.console->Execute(step.text);
      break;
    case Kind::Dump: {
      engine::Json dump = {{"label", step.text}};
      // The label is in place first and the target adds its own fields to the same object before
      // it is written as one event.
      if (target_.fillDump) target_.fillDump(dump);
      if (target_.events != nullptr) target_.events->Write("dump", dump);
      break;
    }
    default: break;
  }
}

}  // namespace app
