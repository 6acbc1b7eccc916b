// The coin counter of the top bar: the icons a win launches toward it, their spacing,
// the queue behind icons still waiting, and the arrival sound of each group.

#include <set>

#include "host/screens/shipped_screens_fixture.h"
#include "toolkit/widgets/ui_move_to_target.h"
#include "ui/ui_coins.h"

namespace {

using game::testing::ShippedScreens;

// Watches the flying icons and the counter's sounds frame by frame: an icon that is
// active now and was not in the frame before has just been launched.
struct Flights : ShippedScreens {
  Flights() : coins(Get<game::UICoins>("Hud/Coins")) {
    coins.maxCount = 20;
    coins.minPoppinDT = 0.1f;
    coins.maxPoppingGroupDuration = 1;
    coins.collectSFX = {};  // only the arrival sound is counted
  }
  void Watch(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Idle();
      std::set<engine::SceneObject*> now;
      for (auto* icon : At("Hud/Fly").GetComponentsInChildren<toolkit::UIMoveToTarget>())
        now.insert(&icon->object());
      for (engine::SceneObject* icon : now) {
        if (!flying.contains(icon))
          launchFrames.push_back(engine.time().frameCount());
      }
      flying = now;
      for (engine::Transform* child : coins.transform().children()) {
        if (child->object()->name().starts_with("SFX_"))
          sounds.insert(child->object());
      }
    }
  }
  game::UICoins& coins;
  std::set<engine::SceneObject*> flying;
  std::vector<std::int64_t> launchFrames;
  std::set<engine::SceneObject*> sounds;
};

TEST(FlyingCoins, AWinLaunchesAtMostMaxCountIconsSpreadOverTheGroupTime) {
  Flights f;
  f.app->BankRunCoins(50);
  f.Watch(2.5f);
  ASSERT_EQ(f.launchFrames.size(), 20u);
  // 0.05 s apart (the group time shared by 20), so the last leaves 0.95 s after the first.
  EXPECT_NEAR(static_cast<double>(f.launchFrames.back() - f.launchFrames.front()), 57, 2);
  EXPECT_EQ(f.sounds.size(), 1u);  // only the first arrival sounds
  EXPECT_EQ(f.app->GetCurrencies(), 50);
}

TEST(FlyingCoins, ASecondWinQueuesItsIconsBehindTheOnesStillWaiting) {
  Flights f;
  f.app->BankRunCoins(5);  // 0.1 s apart: 0 … 0.4 s
  f.app->BankRunCoins(5);  // then 0.5 … 0.9 s
  f.Watch(2.0f);
  ASSERT_EQ(f.launchFrames.size(), 10u);
  EXPECT_NEAR(static_cast<double>(f.launchFrames.back() - f.launchFrames.front()), 54, 2);
  EXPECT_EQ(f.sounds.size(), 2u);  // one arrival sound per win
  EXPECT_EQ(f.app->GetCurrencies(), 10);
}

TEST(FlyingCoins, TheCounterFollowsTheSavedCoinsNotTheIcons) {
  Flights f;
  f.app->WinCurrencies(30);  // a grant without a flight (a shop reward)
  f.Watch(1.5f);
  EXPECT_TRUE(f.launchFrames.empty());
  EXPECT_EQ(f.Get<toolkit::UIIncrementableCounter>("Hud/Coins").currentValue(), 30);
}

}  // namespace
