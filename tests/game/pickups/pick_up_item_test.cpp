// Items on the track: collecting them, gate groups, their looks, their return after a
// revive, and chest-room keys.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/runner/chest_room_key.h"
#include "game/runner/doors.h"
#include "game/runner/gate_value_text.h"
#include "game/runner/pick_up_item.h"
#include "game/runner/pick_up_item_handler.h"
#include "game/runner/pickup_skin_source.h"
#include "support/track_scene.h"

namespace game {
namespace {

using testing::TrackScene;

// A pickup-skin source above the items, answering with a template per kind.
class SkinSourceDouble final : public engine::Component, public IPickupSkinSource {
 public:
  // Both templates are null until a test sets them, which stands for "no skin" and lets the item
  // fall back to its random looks. Types other than Rich get the bad template.
  engine::SceneObject* GetSkin(TypeItem type) override {
    return type == TypeItem::Rich ? good : bad;
  }
  engine::SceneObject* good = nullptr;
  engine::SceneObject* bad = nullptr;
};

// The three clips have different names, so the list of plays shows which kind of pickup the
// handler took the runner to have met. The names of taken items are recorded in order.
struct PickupFixture : TrackScene {
  PickupFixture() {
    MakeRunner();
    handler = runner->AddComponent<PickUpItemHandler>();
    handler->GoodItem.clip = Sound("coin");
    handler->BadItem.clip = Sound("bad_item");
    handler->keyItem.clip = Sound("key");
    handler->onPickUpItem.Add([this](PickUpItem* item) { taken.push_back(item->object().name()); });
    runner->SetActive(true);
  }

  // An item at z with its visual and (optionally) its gate frame and A/B visual.
  PickUpItem* Item(const std::string& name, float value, float z, engine::SceneObject* parent,
                   float x = 0) {
    // This overload leaves the item inactive, so a test can still add a door, looks or a label
    // before the item starts. The shorter overload below activates it at once.
    engine::SceneObject* o = Make(name, parent, {x, 0, z});
    auto* item = o->AddComponent<PickUpItem>();
    item->valueChange = value;
    item->visual = engine.CreateObject("Visual", o);
    Trigger(o, {1.4f, 2, 0.8f});
    return item;
  }
  PickUpItem* Item(const std::string& name, float value, float z) {
    PickUpItem* item = Item(name, value, z, nullptr);
    item->object().SetActive(true);
    return item;
  }
  engine::SceneObject* Look(const std::string& name) { return engine.CreateTemplateObject(name); }

  PickUpItemHandler* handler = nullptr;
  std::vector<std::string> taken;
};

// The value is cut to a whole number before its sign is looked at: 0.9 becomes 0, which is not
// above zero, so it sounds like a loss, just as 0 and -3 do. Only 5 gives the coin.
TEST(PickUps, AnItemIsTakenOnceItsSoundFollowsTheSignOfItsTruncatedValue) {
  struct Case {
    float value;
    const char* sound;
  };
  for (const Case c :
       {Case{5, "coin"}, Case{-3, "bad_item"}, Case{0.9f, "bad_item"}, Case{0, "bad_item"}}) {
    PickupFixture f;
    PickUpItem* item = f.Item("Item", c.value, 3);
    // A second collider on a child: two contacts with the same item.
    engine::SceneObject* extra = f.engine.CreateObject("Extra", &item->object());
    // The child's box has the same size and place as the item's own, so the runner touches both. A
    // second pickup would show as a second name and a second sound.
    TrackScene::Trigger(extra, {1.4f, 2, 0.8f});
    f.RunAlong(0, 6);
    SCOPED_TRACE(c.value);
    EXPECT_TRUE(item->isUse());
    EXPECT_FALSE(item->visual->activeSelf());
    EXPECT_EQ(f.taken, std::vector<std::string>{"Item"});  // raised even for a value of 0
    EXPECT_EQ(f.TakePlays(), std::vector<std::string>{c.sound});
  }
}

// The gates stand at x -2.4, 0 and 2.4, each 1.4 wide, so there is a gap of 1.0 between
// neighbours. A runner at x 2.4 passes through the middle of Gate2.
TEST(PickUps, TakingOneGateClosesTheOthersOfItsGroupWithoutTheirValues) {
  PickupFixture f;
  engine::SceneObject* group = f.Make("Gates", nullptr, {0, 0, 4});
  auto* doors = group->AddComponent<Doors>();
  std::vector<PickUpItem*> gates;
  for (int i = 0; i < 3; ++i) {
    PickUpItem* gate = f.Item("Gate" + std::to_string(i), 10.0f * (i + 1), 0, group,
                              -2.4f + 2.4f * static_cast<float>(i));
    gate->door = f.engine.CreateObject("Frame", &gate->object());
    gate->doorsScript = doors;
    gate->object().SetActive(true);
    gates.push_back(gate);
  }
  group->SetActive(true);
  // The group must know its three gates before the run; otherwise taking one could not close the
  // others.
  ASSERT_EQ(doors->pickUpItems().size(), 3u);
  f.RunAlong(0, 7, 0.15f, 2.4f);  // through the right gate only
  // Gate0 and Gate1 end up used and with their frames hidden, yet they raise no pickup event, so
  // their values of 10 and 20 are not reported.
  EXPECT_EQ(f.taken, std::vector<std::string>{"Gate2"});
  for (PickUpItem* gate : gates) {
    EXPECT_TRUE(gate->isUse());
    EXPECT_FALSE(gate->door->activeSelf());
  }
}

// The item is parented to the holder of the skin source, which is how it can find the source above
// itself. The test then changes one input at a time and reads which look is in place.
TEST(PickUps, TheLookComesFromTheSkinElseFromTheRandomSetsAndFollowsSkinChanges) {
  PickupFixture f;
  // With this feature on the choice from a set is its first entry, so the test can name the
  // expected look even though "Full1" is there too.
  f.SetFeature("One_Collectible", true);
  engine::SceneObject* holder = f.Make("Skins");
  auto* skins = holder->AddComponent<SkinSourceDouble>();
  holder->SetActive(true);
  PickUpItem* item = f.Item("Item", 4, 3, holder);
  engine::SceneObject* full0 = f.Look("Full0");
  engine::SceneObject* safe0 = f.Look("Safe0");
  item->rdmVisual = {full0, f.Look("Full1")};
  item->rdmVisualSafe = {safe0};
  item->instanceCont = &item->visual->transform();
  item->object().SetActive(true);
  // No skin: the first random look (One_Collectible), below instanceCont.
  ASSERT_NE(item->visualInstance(), nullptr);
  EXPECT_EQ(item->visualInstance()->name(), "Full0");
  EXPECT_EQ(item->visualInstance()->transform().parent(), &item->visual->transform());
  // The debug switch restricts the set.
  PickUpItem::DebugItemNoSafeEnabled = false;
  item->ApplySkin();
  // The switch is static and so shared by all items in the process. It is put back right after
  // use, or later items and tests would still draw from the safe set.
  PickUpItem::DebugItemNoSafeEnabled = true;
  EXPECT_EQ(item->visualInstance()->name(), "Safe0");
  // A skin change re-dresses the item; its old look goes.
  engine::SceneObject* old = item->visualInstance();
  skins->good = f.Look("SkinGood");
  // Setting the template alone changes nothing on the item; the event is what makes it ask the
  // source again.
  skins->onSkinChanged.Raise();
  EXPECT_EQ(item->visualInstance()->name(), "SkinGood");
  EXPECT_TRUE(old->destroyed());
  // A non-skinnable item keeps its random look.
  PickUpItem* plain = f.Item("Plain", 4, 3, holder);
  // The source has a good skin by now, so keeping "Full0" shows that the flag wins over an
  // available skin.
  plain->skinnable = false;
  plain->rdmVisual = {full0};
  plain->object().SetActive(true);
  EXPECT_EQ(plain->visualInstance()->name(), "Full0");
}

TEST(PickUps, AnItemWithoutLooksKeepsItsAuthoredVisualAndTheABVisualFollowsItsFeature) {
  for (bool abOn : {false, true}) {
    PickupFixture f;
    f.SetFeature("Visual_item", abOn);
    PickUpItem* item = f.Item("Item", 4, 3, nullptr);
    item->visual_ABTest = f.engine.CreateObject("AB", &item->object());
    // The A/B visual starts hidden, so seeing it with the feature on means the item itself
    // switched it on.
    item->visual_ABTest->SetActive(false);
    item->object().SetActive(true);
    EXPECT_EQ(item->visualInstance(), nullptr);
    EXPECT_EQ(item->visual_ABTest->activeSelf(), abOn);
    // The item is used directly, without a runner. With the feature on, this checks that the A/B
    // visual goes too when the item is taken.
    item->UseItem();
    EXPECT_FALSE(item->visual_ABTest->activeSelf());
  }
}

// The items point at each other in a ring: First, Second, Third and back to First. Walking the
// chain must stop at the item it began with, or the revive would not return.
TEST(PickUps, ARevivedRunGetsTakenItemsBackAlongTheirChainOnlyUnderCheckpoints) {
  for (bool checkpoints : {false, true}) {
    PickupFixture f;
    f.SetFeature("Checkpoints", checkpoints);
    PickUpItem* first = f.Item("First", 4, 2);
    PickUpItem* second = f.Item("Second", 4, 4);
    PickUpItem* third = f.Item("Third", 4, 6);
    first->dependenceItem = second;
    second->dependenceItem = third;
    third->dependenceItem = first;  // a loop ends where it started
    f.RunAlong(0, 7);
    ASSERT_TRUE(first->isUse() && second->isUse() && third->isUse());
    f.controller->onRevive.Raise();
    SCOPED_TRACE(checkpoints);
    for (PickUpItem* item : {first, second, third}) {
      // Both checks flip with the feature: under Checkpoints the items are free and visible again,
      // and without it they stay used and hidden.
      EXPECT_EQ(item->isUse(), !checkpoints);
      EXPECT_EQ(item->visual->activeSelf(), checkpoints);
    }
  }
}

// Switching an object off and on is all the pool does to it in this test, so the item's used state
// and its visual must be reset by that alone.
TEST(PickUps, AnItemHandedOutAgainByItsPoolStartsAvailable) {
  PickupFixture f;
  PickUpItem* item = f.Item("Item", 4, 3);
  item->UseItem();
  item->object().SetActive(false);  // returned to its pool
  item->object().SetActive(true);   // handed out for a new level
  EXPECT_FALSE(item->isUse());
  EXPECT_TRUE(item->visual->activeSelf());
}

TEST(PickUps, AKeySpotGivesItsKeyOnceThenGoes) {
  PickupFixture f;
  engine::SceneObject* spot = f.Make("KeySpot", nullptr, {0, 0, 3});
  auto* key = spot->AddComponent<ChestRoomKey>();
  int picked = 0;
  // The spot is destroyed during the run, so the count lives in the test and not in the component.
  key->onPickUpKey.Add([&picked] { ++picked; });
  spot->SetActive(true);
  // The key is a child of the spot, with the collider.
  engine::SceneObject* visual = f.Make("Key", spot);
  TrackScene::Trigger(visual);
  visual->SetActive(true);
  // A raw pointer could not tell whether its object still exists. The Ref is taken while the spot
  // lives and turns false once it is destroyed.
  const engine::Ref<engine::SceneObject> alive(spot);
  f.RunAlong(0, 6);
  EXPECT_EQ(picked, 1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(f.TakePlays(), std::vector<std::string>{"key"});
  // The key has its own event and sound and does not pass through the item event.
  EXPECT_TRUE(f.taken.empty());
}

// Truncation goes towards zero, so -7.8 shows as "-7"; rounding or flooring would give "-8". Zero
// has no sign, and a gain gets an explicit "+".
TEST(GateValueText, ShowsTheSignedTruncatedValueInTheGainOrLossColour) {
  EXPECT_EQ(GateValueText::Format(15), "+15");
  EXPECT_EQ(GateValueText::Format(-8), "-8");
  EXPECT_EQ(GateValueText::Format(0), "0");
  PickupFixture f;
  // The four-argument overload keeps the gate inactive, so the label is in place when activation
  // fills in the text.
  PickUpItem* gate = f.Item("Gate", -7.8f, 3, nullptr);
  engine::SceneObject* labelObject = f.engine.CreateObject("Label", &gate->object());
  auto* text = labelObject->AddComponent<engine::TextMesh>();
  auto* label = gate->object().AddComponent<GateValueText>();
  label->label = text;
  gate->object().SetActive(true);
  EXPECT_EQ(text->text, "-7");
  EXPECT_EQ(text->color, label->lossColor);
}

}  // namespace
}  // namespace game
