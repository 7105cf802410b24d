// engine/ui: screen-space user interface as scene objects with components — layout, hit
// tests, presses and clicks, and the data a renderer draws. Headless-first: everything here
// works and is tested without a window; drawing walks CollectDrawList.
//
// A screen is a tree under a root object with a Canvas:
//
//   GameObject& root = scene.CreateObject("mainCanvas");
//   root.AddComponent<Canvas>();                                   // 1080 x 1920, Fit
//   GameObject& panel = scene.CreateObject("panelMain", &root.transform());
//   panel.AddComponent<UIRect>().Stretch();                        // the whole canvas
//   panel.AddComponent<Panel>();                                   // listed by ShownPanels
//   GameObject& play = scene.CreateObject("buttonPlay", &panel.transform());
//   play.AddComponent<UIRect>(glm::vec2(0.5f, 0.2f), glm::vec2(600, 180));
//   play.AddComponent<Image>("rounded", glm::vec4(0.2f, 0.8f, 0.3f, 1));
//   play.AddComponent<Button>().onClick.AddListener([&] { ... });
//   UIEventSystem::Ensure(scene);                                  // fingers -> clicks
//
// Pieces (one header each):
//   canvas.h          Canvas: reference resolution, scale mode, sortOrder; canvas units <->
//                     pixels (canvas y up, pixels y down from the top-left like Input)
//   ui_rect.h         UIRect: anchors, pivot, anchoredPosition, sizeDelta; rects in canvas
//                     units and pixels through the parent chain; scale = Transform localScale
//   image.h           Image: colour, named shape, fill, raycastTarget
//   label.h           Label: text, font size, colour, alignment (not a raycast target by default)
//   selectable.h      what controls share: interactable, pressed(), Click()
//   button.h          Button: onClick
//   toggle.h          Toggle: isOn, onValueChanged, the graphic shown when on
//   canvas_group.h    CanvasGroup: alpha, interactable, blocksRaycasts for a subtree
//   panel.h           Panel marker + ShownPanels (the state dump's "panels")
//   ui_event.h        UIEvent: listener lists with removable ids
//   raycast.h         RaycastUI, IsPointerOverUI: the topmost target under a point
//   ui_event_system.h UIEventSystem: fingers -> press, drag cancel (10 px), click;
//                     IsFingerOverUI so steering ignores taps on buttons
//   script_click.h    ClickByName for scripts (refusals logged), ClickRefusal
//   draw_list.h       CollectDrawList: screen rects, final colours, draw order
//
// Tweens: a UI object's scale is its Transform localScale, so Tweens::Scale and PunchScale
// pop buttons and panels (hit area included). Fades and moves are To<T> on a field:
//   tweens.To<float>(group, [&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 1.f, 0.5f);
//   tweens.To<glm::vec2>(rect, [&] { return rect.anchoredPosition; },
//                        [&](glm::vec2 p) { rect.anchoredPosition = p; }, target, 0.2f);
// Binding the tween to the component (as above) stops it when the component dies. Use
// SetUnscaled() for UI that must move while the game's time scale is 0.
//
// Everything is computed on demand from the current objects and screen size: there is no
// layout pass to run and nothing goes stale. Costs are linear in the UI objects per query,
// fine for phone screens with a few hundred of them.
//
// Left out: text measurement and drawing (renderer), world-space canvases, layout groups,
// scroll views, sliders, input fields, masks, keyboard and gamepad navigation.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/raycast.h"
#include "engine/ui/script_click.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
