// The UI manager's reference binder: a field gets the first object of its name in a depth-first
// walk below the root (inactive ones too), a component field the component of that object, a
// list the children of its container, and every name it could not fill is reported.
#include "ui/detail/ui_references.h"

#include "engine/ui/ui_rect.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kavrin::Core::detail {
namespace {

TEST(ReferenceBinder, TakesTheFirstOfANameDepthFirstAndListsWhatIsMissing) {
  engine::World world;
  engine::Scene& scene = world.scene;
  engine::GameObject& root = scene.CreateObject("canvas");
  // "title" twice: deep in the first branch (made last) and right under the root (made first);
  // depth first, the deep one comes first.
  engine::GameObject& shallowTitle = scene.CreateObject("title");
  engine::GameObject& panel = scene.CreateObject("panel", &root.transform());
  engine::GameObject& inner = scene.CreateObject("inner", &panel.transform());
  shallowTitle.transform().SetParent(&root.transform(), false);
  engine::GameObject& deepTitle = scene.CreateObject("title", &inner.transform());
  deepTitle.SetActive(false);
  deepTitle.AddComponent<engine::UIRect>();
  engine::GameObject& coins = scene.CreateObject("coins", &root.transform());
  for (const char* coin : {"c0", "c1", "c2"}) scene.CreateObject(coin, &coins.transform());
  scene.CreateObject("elsewhere");  // not below the root

  ReferenceBinder bind(root);
  engine::ObjectRef title;
  engine::Ref<engine::UIRect> titleRect;
  engine::ObjectRef preset(&shallowTitle);
  engine::ObjectRef elsewhere;
  engine::Ref<engine::UIRect> panelRect;  // the object is there, the component is not
  std::vector<engine::ObjectRef> coinList;
  std::vector<engine::ObjectRef> noList;
  bind.Bind("title", title);
  bind.Bind("title", titleRect);
  bind.Bind("inner", preset);  // already set: left alone
  bind.Bind("elsewhere", elsewhere);
  bind.Bind("panel", panelRect);
  bind.Bind("coins", coinList);
  bind.Bind("pile", noList);

  EXPECT_EQ(title.get(), &deepTitle);
  EXPECT_EQ(titleRect.get(), deepTitle.GetComponent<engine::UIRect>());
  EXPECT_EQ(preset.get(), &shallowTitle);
  EXPECT_EQ(elsewhere.get(), nullptr);
  ASSERT_EQ(coinList.size(), 3u);
  EXPECT_EQ(coinList[2].get()->name(), "c2");
  EXPECT_TRUE(noList.empty());
  EXPECT_EQ(bind.Find("canvas"), &root);
  EXPECT_EQ(bind.missing(), (std::vector<std::string>{"elsewhere", "panel", "pile"}));
}

}  // namespace
}  // namespace Kavrin::Core::detail
