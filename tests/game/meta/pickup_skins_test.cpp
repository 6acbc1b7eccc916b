// Pickup skins on the track: the provider above the run's items hands them the worn set's
// models while "Pickups_Skins" is on, and the items fall back to their own looks when it
// is off.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/meta/skins_scene.h"
#include "game/runner/pick_up_item.h"

namespace game {
namespace {

using testing::SkinsScene;

// A good and a bad item in the level's first section, each with a random look of its own.
struct TrackSkinsFixture : SkinsScene {
  TrackSkinsFixture() {
    Section* initial = w.Progression().initialSection.Get();
    AddItem(*initial, "GoodItem", TypeItem::Rich, "OwnGood");
    AddItem(*initial, "BadItem", TypeItem::Poor, "OwnBad");
  }
  void AddItem(Section& section, const std::string& name, TypeItem type, const char* look) {
    engine::SceneObject* o = w.engine.CreateTemplateObject(name, &section.object());
    auto* item = o->AddComponent<PickUpItem>();
    item->typeItem = type;
    item->rdmVisual = {w.engine.CreateTemplateObject(look)};
    item->rdmVisualSafe = item->rdmVisual;
  }
  // The look of each item on the track, good first.
  std::vector<std::string> Looks() {
    std::vector<std::string> looks;
    for (PickUpItem* item : scene.dynamic->GetComponentsInChildren<PickUpItem>())
      looks.push_back(item->visualInstance() ? item->visualInstance()->name() : "<none>");
    return looks;
  }
};

TEST(PickupSkins, TheProviderHandsOutTheWornSetOnlyWhileTheFeatureIsOn) {
  SkinsScene f;
  f.Start();
  PickupSkinProvider& provider = *f.scene.pickupSkins;
  int changes = 0;
  provider.onSkinChanged.Add([&] { ++changes; });
  provider.SetSkin(f.Set(1));
  provider.SetSkin(f.Set(1));  // the same set again: nothing to re-dress
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(provider.GetSkin(TypeItem::Rich)->name(), "Good1");
  EXPECT_EQ(provider.GetSkin(TypeItem::Poor)->name(), "Bad1");
  f.SetFeature(ABFeatures::Pickups_Skins, false);
  EXPECT_EQ(provider.GetSkin(TypeItem::Rich), nullptr);
  EXPECT_EQ(provider.GetSkin(TypeItem::Poor), nullptr);
}

// The items built during the warm-up take the models of the set worn at the return to the
// menu; equipping another set re-dresses them at once.
TEST(PickupSkins, ARunsItemsWearTheEquippedSet) {
  TrackSkinsFixture f;
  f.Saved().pickupsSkins.currentId = "s1";
  f.Start();
  EXPECT_EQ(f.Looks(), (std::vector<std::string>{"Good1", "Bad1"}));
  f.Pickups().SetCurrentValue(f.Set(0));
  EXPECT_EQ(f.Looks(), (std::vector<std::string>{"Good0", "Bad0"}));
}

TEST(PickupSkins, WithTheFeatureOffItemsKeepTheirOwnLooks) {
  TrackSkinsFixture f;
  f.SetFeature(ABFeatures::Pickups_Skins, false);
  f.Saved().pickupsSkins.currentId = "s1";
  f.Start();
  EXPECT_EQ(f.Looks(), (std::vector<std::string>{"OwnGood", "OwnBad"}));
  f.Pickups().SetCurrentValue(f.Set(0));
  EXPECT_EQ(f.Looks(), (std::vector<std::string>{"OwnGood", "OwnBad"}));
}

}  // namespace
}  // namespace game
