#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collision_world.h"
#include "engine/physics/layers.h"
#include "engine/physics/world_fixture.h"

namespace engine::physics {
namespace {

using testing::At;
using testing::BoxDesc;
using testing::CapsuleDesc;
using testing::OnBody;
using testing::SphereDesc;
using testing::Trigger;
using testing::WithUser;
using testing::WorldTest;

constexpr std::uint64_t kRunnerUser = 100;
constexpr std::uint64_t kItemUser = 200;
const glm::vec3 kFar(10.0f, 0.0f, 0.0f);

// ---- Enter / Stay / Exit sequences --------------------------------------------------

// A runner (a trigger sphere on body 1) and a static coin box, driven step by step.
struct Scene {
  CollisionWorld& world;
  ColliderId runner = kNoCollider;
  ColliderId item = kNoCollider;
};

struct ScriptStep {
  std::function<void(Scene&)> before;    // run before the Step
  std::optional<ContactPhase> expected;  // the pair's contact in that Step, if any
};

struct Sequence {
  std::string name;
  bool itemAtStart = true;
  std::vector<ScriptStep> steps;
};

void MoveRunner(Scene& s, glm::vec3 to) {
  s.world.SetPose(s.runner, At(to));
}
void Nothing(Scene&) {}

std::vector<Sequence> Sequences() {
  const auto near = [](Scene& s) { MoveRunner(s, {0.6f, 0.0f, 0.0f}); };
  const auto far = [](Scene& s) { MoveRunner(s, kFar); };
  const auto disableItem = [](Scene& s) { s.world.SetEnabled(s.item, false); };
  const auto enableItem = [](Scene& s) { s.world.SetEnabled(s.item, true); };
  constexpr auto kEnter = ContactPhase::Enter;
  constexpr auto kStay = ContactPhase::Stay;
  constexpr auto kExit = ContactPhase::Exit;
  return {
      {"ApproachStayLeave",
       true,
       {{Nothing, std::nullopt},
        {near, kEnter},
        {Nothing, kStay},
        {near, kStay},
        {far, kExit},
        {Nothing, std::nullopt}}},
      {"RemoveDuringOverlapExitsNextStep",
       true,
       {{near, kEnter},
        {[](Scene& s) { s.world.Remove(s.item); }, kExit},
        {Nothing, std::nullopt}}},
      {"DisableDuringOverlapThenEnableWhileOverlapping",
       true,
       {{near, kEnter},
        {disableItem, kExit},
        {Nothing, std::nullopt},
        {enableItem, kEnter},
        {Nothing, kStay}}},
      {"DisablingTheBodySideExitsToo",
       true,
       {{near, kEnter},
        {[](Scene& s) { s.world.SetEnabled(s.runner, false); }, kExit},
        {[](Scene& s) { s.world.SetEnabled(s.runner, true); }, kEnter}}},
      {"OffAndOnBetweenTwoStepsIsNotSeen",
       true,
       {{near, kEnter},
        {[disableItem, enableItem](Scene& s) {
           disableItem(s);
           enableItem(s);
         },
         kStay}}},
      {"DisabledWhileApartStaysQuietWhenMovedOnto",
       true,
       {{disableItem, std::nullopt}, {near, std::nullopt}, {enableItem, kEnter}}},
      {"LosingTheOnlyTriggerExitsAndRegainingItEnters",
       true,
       {{near, kEnter},
        {[](Scene& s) { s.world.SetTrigger(s.runner, false); }, kExit},
        {Nothing, std::nullopt},
        {[](Scene& s) { s.world.SetTrigger(s.runner, true); }, kEnter}}},
      {"AddedOntoTheRunnerEntersAtTheNextStep",
       false,
       {{near, std::nullopt},
        {[](Scene& s) {
           s.item = s.world.Add(WithUser(BoxDesc(), kItemUser), At(glm::vec3(0.0f)));
         },
         kEnter},
        {Nothing, kStay}}},
      {"RemovedAndAddedAgainIsANewPair",
       true,
       {{near, kEnter},
        {[](Scene& s) {
           s.world.Remove(s.item);
           s.item = s.world.Add(WithUser(BoxDesc(), kItemUser), At(glm::vec3(0.0f)));
         },
         // The old pair exits and the new one enters; checked in full below.
         kEnter}}},
  };
}

class ContactSequenceTest : public WorldTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(ContactSequenceTest, ProducesThePhasesOfTheScript) {
  const Sequence& sequence = GetParam();
  Scene scene{world};
  scene.runner = AddOk(WithUser(OnBody(Trigger(SphereDesc(0.5f)), 1), kRunnerUser), At(kFar));
  if (sequence.itemAtStart)
    scene.item = AddOk(WithUser(BoxDesc(), kItemUser), At({}));
  for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const ColliderId itemBefore = scene.item;
    sequence.steps[i].before(scene);
    const std::vector<Contact> contacts = Step();
    std::vector<Contact> current;  // contacts of the pair (runner, current item)
    for (const Contact& c : contacts) {
      if (c.phase != ContactPhase::Exit || c.b == scene.item || c.a == scene.item) {
        current.push_back(c);
      }
    }
    if (itemBefore != scene.item && itemBefore != kNoCollider) {
      // The replaced item's pair must have exited, still carrying its values.
      ASSERT_EQ(contacts.size(), 2u);
      const Contact& exit = contacts[0].phase == ContactPhase::Exit ? contacts[0] : contacts[1];
      EXPECT_EQ(exit.phase, ContactPhase::Exit);
      EXPECT_TRUE(exit.a == itemBefore || exit.b == itemBefore);
    }
    if (!sequence.steps[i].expected) {
      EXPECT_TRUE(current.empty())
          << "unexpected contact, phase " << static_cast<int>(current.front().phase);
      continue;
    }
    ASSERT_EQ(current.size(), 1u);
    const Contact& c = current.front();
    EXPECT_EQ(c.phase, *sequence.steps[i].expected);
    // The pair is reported with the smaller id first, with both sides' values.
    EXPECT_EQ(c.a, std::min(scene.runner, scene.item));
    EXPECT_EQ(c.b, std::max(scene.runner, scene.item));
    const bool runnerFirst = c.a == scene.runner;
    EXPECT_EQ(runnerFirst ? c.userA : c.userB, kRunnerUser);
    EXPECT_EQ(runnerFirst ? c.userB : c.userA, kItemUser);
    EXPECT_EQ(runnerFirst ? c.bodyA : c.bodyB, 1u);
    EXPECT_EQ(runnerFirst ? c.bodyB : c.bodyA, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ContactSequenceTest, ::testing::ValuesIn(Sequences()),
                         [](const auto& tested) { return tested.param.name; });

// ---- Which pairs produce contacts ---------------------------------------------------

struct PairRule {
  std::string name;
  bool triggerA;
  std::uint32_t bodyA;
  bool triggerB;
  std::uint32_t bodyB;
  bool producesContacts;
};

class PairRuleTest : public WorldTest, public ::testing::WithParamInterface<PairRule> {};

TEST_P(PairRuleTest, OverlapProducesContactsOnlyWhenTheRulesAllow) {
  const PairRule& rule = GetParam();
  ColliderDesc a = OnBody(BoxDesc(), rule.bodyA);
  a.trigger = rule.triggerA;
  ColliderDesc b = OnBody(SphereDesc(0.5f), rule.bodyB);
  b.trigger = rule.triggerB;
  AddOk(a, At({}));
  AddOk(b, At({0.3f, 0.0f, 0.0f}));
  for (int step = 0; step < 3; ++step) {
    EXPECT_EQ(Step().size(), rule.producesContacts ? 1u : 0u) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PairRuleTest,
    ::testing::Values(PairRule{"StaticTriggerAndBodySolid", true, 0, false, 1, true},
                      PairRule{"StaticSolidAndBodyTrigger", false, 0, true, 1, true},
                      PairRule{"TwoBodiesOneTrigger", true, 1, false, 2, true},
                      PairRule{"TwoStaticTriggers", true, 0, true, 0, false},
                      PairRule{"StaticSolidAndBodySolid", false, 0, false, 1, false},
                      PairRule{"TwoSolidBodies", false, 1, false, 2, false},
                      PairRule{"SameBodyTriggerAndSolid", true, 3, false, 3, false},
                      PairRule{"SameBodyTwoTriggers", true, 3, true, 3, false}),
    [](const auto& tested) { return tested.param.name; });

TEST_F(WorldTest, BecomingATriggerWhileOverlappingAndStillEnters) {
  // Neither side moves, so only the trigger change itself can bring the pair to life.
  const ColliderId runner = AddOk(OnBody(SphereDesc(0.5f), 1), At({}));
  const ColliderId gate = AddOk(BoxDesc(), At({0.5f, 0, 0}));
  for (int step = 0; step < 5; ++step)
    EXPECT_TRUE(Step().empty());  // both settle in
  world.SetTrigger(gate, true);
  std::vector<Contact> contacts = Step();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].phase, ContactPhase::Enter);
  EXPECT_EQ(contacts[0].a, std::min(runner, gate));
  world.SetTrigger(gate, false);
  contacts = Step();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].phase, ContactPhase::Exit);
  EXPECT_TRUE(Step().empty());
}

// Nothing moves here: only the layers decide, and a change is seen at the next step in
// both directions (a pair that starts meeting enters, one that stops meeting exits).
TEST_F(WorldTest, LayersThatStartOrStopMeetingWhileStillChangeContactsAtTheNextStep) {
  constexpr int kRunner = 5;
  constexpr int kWall = 2;
  constexpr int kItem = 6;
  constexpr int kGhost = 7;
  std::array<std::uint32_t, kLayerCount> matrix;
  matrix.fill(kAllLayers);
  auto ignore = [&](int a, int b) {
    matrix[a] &= ~(1u << b);
    matrix[b] &= ~(1u << a);
  };
  ignore(kRunner, kWall);
  ignore(kRunner, kGhost);
  world.SetLayerCollisions(matrix);
  const ColliderId runner = AddOk(Trigger(OnBody(SphereDesc(1.0f, kRunner), 1)), At({}));
  const ColliderId wall = AddOk(BoxDesc(glm::vec3(1.0f), kWall), At({0.5f, 0, 0}));
  const ColliderId item = AddOk(Trigger(BoxDesc(glm::vec3(1.0f), kItem)), At({-0.5f, 0, 0}));
  // What each step gives, one letter per pair (Enter, Stay, eXit) and the other collider.
  auto step = [&] {
    std::string seen;
    for (const Contact& c : Step()) {
      EXPECT_EQ(std::min(c.a, c.b), runner);
      seen += c.phase == ContactPhase::Enter ? 'E' : c.phase == ContactPhase::Stay ? 'S' : 'X';
      seen += c.b == wall ? 'w' : c.b == item ? 'i' : '?';
    }
    return seen;
  };
  EXPECT_EQ(step(), "Ei");
  EXPECT_EQ(step(), "Si");
  world.SetLayerCollisions(LayerTable::AllMeet());
  EXPECT_EQ(step(), "EwSi");
  world.SetLayerCollisions(matrix);
  EXPECT_EQ(step(), "XwSi");
  world.SetLayer(item, kGhost);  // a static collider moving to a layer the runner ignores
  EXPECT_EQ(step(), "Xi");
  EXPECT_EQ(step(), "");
  world.SetLayer(item, kItem);
  world.SetLayer(runner, kGhost);  // the body's collider moves: now only the wall meets it
  ignore(kGhost, kItem);
  world.SetLayerCollisions(matrix);
  EXPECT_EQ(step(), "Ew");
  world.SetLayer(runner, kRunner);
  EXPECT_EQ(step(), "XwEi");
}

// ---- Overlap is the true shapes, not their boxes ------------------------------------

struct OverlapCase {
  std::string name;
  ColliderDesc item;
  Pose itemPose;
  bool overlaps;
};

class TrueShapeTest : public WorldTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(TrueShapeTest, EntersOnlyWhenTheShapesIntersect) {
  // The runner: a unit trigger box on body 1 at the origin.
  AddOk(OnBody(Trigger(BoxDesc()), 1), At({}));
  AddOk(GetParam().item, GetParam().itemPose);
  const std::vector<Contact> contacts = Step();
  if (GetParam().overlaps) {
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].phase, ContactPhase::Enter);
  } else {
    EXPECT_TRUE(contacts.empty());
  }
}

Pose Turned(glm::vec3 position, float degreesAboutY) {
  Pose pose = At(position);
  pose.rotation = glm::angleAxis(glm::radians(degreesAboutY), glm::vec3(0.0f, 1.0f, 0.0f));
  return pose;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TrueShapeTest,
    ::testing::Values(
        // The boxes overlap near the corner, the sphere does not reach it (gap ~0.07).
        OverlapCase{"SphereOffTheCorner", SphereDesc(0.5f), At({0.9f, 0.9f, 0.0f}), false},
        OverlapCase{"SphereOnTheFace", SphereDesc(0.5f), At({0.95f, 0.0f, 0.0f}), true},
        // Corners are sharp: 0.01 apart on each axis, or 0.01 into each other.
        OverlapCase{"CornerToCornerApart", BoxDesc(), At({1.01f, 1.01f, 1.01f}), false},
        OverlapCase{"CornerToCornerTouching", BoxDesc(), At({0.99f, 0.99f, 0.99f}), true},
        // A box turned 45 degrees about y is a diamond in x-z reaching 0.707 from its
        // centre: beside the runner's corner the boxes overlap but the diamond does not.
        OverlapCase{"TurnedBoxBesideTheCorner", BoxDesc(), Turned({1.15f, 0.0f, 1.15f}, 45.0f),
                    false},
        OverlapCase{"TurnedBoxCornerIntoTheFace", BoxDesc(), Turned({1.15f, 0.0f, 0.0f}, 45.0f),
                    true},
        OverlapCase{"TinyItemDeepInside", SphereDesc(0.01f), At({0.1f, 0.1f, 0.1f}), true},
        OverlapCase{"ItemSwallowingTheRunner", BoxDesc(glm::vec3(20.0f)), At({}), true},
        OverlapCase{"CapsuleAcrossTheTop", CapsuleDesc(0.2f, 3.0f, 0), At({0.0f, 0.65f, 0.0f}),
                    true},
        OverlapCase{"CapsuleJustAbove", CapsuleDesc(0.2f, 3.0f, 0), At({0.0f, 0.75f, 0.0f}), false},
        // A standing capsule beside the runner's vertical edge: 0.354 from it, or 0.283.
        OverlapCase{"CapsuleBesideTheEdge", CapsuleDesc(0.3f, 2.0f, 1), At({0.75f, 0.0f, 0.75f}),
                    false},
        OverlapCase{"CapsuleGrazingTheEdge", CapsuleDesc(0.3f, 2.0f, 1), At({0.7f, 0.0f, 0.7f}),
                    true}),
    [](const auto& tested) { return tested.param.name; });

// ---- Several pairs in one step ------------------------------------------------------

TEST_F(WorldTest, ContactsOfAStepAreSortedByIdsWhateverTheOrderOfEvents) {
  // Coins 1..4 along x; the runner covers the first two, then the last two.
  std::vector<ColliderId> coins;
  for (int i = 0; i < 4; ++i) {
    coins.push_back(AddOk(WithUser(SphereDesc(0.2f), static_cast<std::uint64_t>(i)),
                          At({static_cast<float>(i), 0.0f, 0.0f})));
  }
  const ColliderId runner =
      AddOk(OnBody(Trigger(BoxDesc({1.6f, 1.0f, 1.0f})), 7), At({0.5f, 0, 0}));
  std::vector<Contact> first = Step();
  ASSERT_EQ(first.size(), 2u);
  world.SetPose(runner, At({2.5f, 0.0f, 0.0f}));
  world.Remove(coins[0]);
  const std::vector<Contact> second = Step();
  ASSERT_EQ(second.size(), 4u);
  for (std::size_t i = 0; i < second.size(); ++i) {
    EXPECT_LT(second[i].a, second[i].b);
    if (i > 0) {
      EXPECT_LT(std::make_pair(second[i - 1].a, second[i - 1].b),
                std::make_pair(second[i].a, second[i].b));
    }
    const ColliderId coin = second[i].a == runner ? second[i].b : second[i].a;
    const auto index = std::find(coins.begin(), coins.end(), coin) - coins.begin();
    EXPECT_EQ(second[i].phase, index < 2 ? ContactPhase::Exit : ContactPhase::Enter)
        << "coin " << index;
    // The removed coin's Exit still carries its user value.
    EXPECT_EQ(second[i].a == runner ? second[i].userB : second[i].userA,
              static_cast<std::uint64_t>(index));
  }
}

TEST_F(WorldTest, AStaticTriggerInsideAnotherStaticPieceNeverPairs) {
  // Items lying in the ground: no body on either side, so they must never cost a pair.
  AddOk(BoxDesc({100.0f, 1.0f, 100.0f}), At({}));
  for (int i = 0; i < 50; ++i)
    AddOk(Trigger(SphereDesc(0.3f)), At({i * 0.5f, 0.2f, 0.0f}));
  for (int step = 0; step < 3; ++step)
    EXPECT_TRUE(Step().empty());
}

TEST_F(WorldTest, HandlersMayAddAndRemoveWhileDeliveringContacts) {
  std::vector<ColliderId> coins;
  for (int i = 0; i < 5; ++i)
    coins.push_back(AddOk(SphereDesc(0.3f), At({i * 0.1f, 0, 0})));
  const ColliderId magnet = AddOk(OnBody(Trigger(SphereDesc(2.0f)), 1), At({}));
  std::vector<Contact> contacts;
  world.Step(contacts);
  ASSERT_EQ(contacts.size(), 5u);
  std::vector<ColliderId> spawned;
  for (const Contact& c : contacts) {
    // Collect the coin, spawn a sparkle trigger in its place: both change the world
    // while the caller still walks the step's contacts.
    world.Remove(c.a == magnet ? c.b : c.a);
    spawned.push_back(AddOk(OnBody(Trigger(SphereDesc(0.1f)), 2), At({})));
    EXPECT_EQ(contacts.size(), 5u);
  }
  const std::vector<Contact> next = Step();
  // The five coin pairs exit; each sparkle (a trigger on body 2) pairs with the magnet
  // (body 1) but not with the other sparkles (same body): five Enters.
  int exits = 0;
  int enters = 0;
  for (const Contact& c : next) {
    exits += c.phase == ContactPhase::Exit;
    enters += c.phase == ContactPhase::Enter;
  }
  EXPECT_EQ(exits, 5);
  EXPECT_EQ(enters, 5);
  EXPECT_EQ(world.ColliderCount(), 6u);
}

// ---- Churn under the sanitizers -----------------------------------------------------

// Checks that a stream of contacts is consistent: a pair's first contact is an Enter, then
// Stays, then one Exit; nothing for a pair that is not live.
class ContactLedger {
 public:
  void Check(const std::vector<Contact>& contacts) {
    for (const Contact& c : contacts) {
      const auto key = std::make_pair(c.a, c.b);
      const bool live = live_.count(key) != 0;
      switch (c.phase) {
        case ContactPhase::Enter:
          EXPECT_FALSE(live) << "Enter for a live pair " << c.a << "," << c.b;
          live_[key] = c.userA;
          break;
        case ContactPhase::Stay:
          EXPECT_TRUE(live) << "Stay without Enter " << c.a << "," << c.b;
          break;
        case ContactPhase::Exit:
          EXPECT_TRUE(live) << "Exit without Enter " << c.a << "," << c.b;
          if (live) {
            EXPECT_EQ(live_[key], c.userA);
          }
          live_.erase(key);
          break;
      }
    }
  }
  [[nodiscard]] std::size_t LiveCount() const { return live_.size(); }

 private:
  std::map<std::pair<ColliderId, ColliderId>, std::uint64_t> live_;
};

TEST_F(WorldTest, ThousandsOfAddsAndRemovesBetweenStepsKeepContactsConsistent) {
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> position(-5.0f, 5.0f);
  std::vector<ColliderId> live;
  const ColliderId runner = AddOk(OnBody(Trigger(CapsuleDesc(0.5f, 2.0f)), 1), At({}));
  ContactLedger ledger;
  std::uint64_t nextUser = 1;
  for (int round = 0; round < 20; ++round) {
    // Grow to about a thousand items, then remove a random half, stepping in between.
    while (live.size() < 1000) {
      const bool trigger = (nextUser % 3) != 0;
      ColliderDesc desc = WithUser(nextUser % 2 ? SphereDesc(0.4f) : BoxDesc(), nextUser);
      desc.trigger = trigger;
      desc.body = (nextUser % 7 == 0) ? 2 : 0;
      ++nextUser;
      live.push_back(AddOk(desc, At({position(random), position(random), position(random)})));
      if (live.size() % 250 == 0)
        ledger.Check(Step());
    }
    world.SetPose(runner, At({position(random), 0.0f, position(random)}));
    std::vector<Contact> contacts;
    world.Step(contacts);
    ledger.Check(contacts);
    std::shuffle(live.begin(), live.end(), random);
    for (std::size_t i = 0; i < 500; ++i) {
      if (i % 50 == 0)
        world.SetEnabled(live.back(), false);
      world.Remove(live.back());
      live.pop_back();
    }
    ledger.Check(Step());
  }
  for (const ColliderId id : live)
    world.Remove(id);
  ledger.Check(Step());
  EXPECT_EQ(ledger.LiveCount(), 0u);
  EXPECT_EQ(world.ColliderCount(), 1u);
  EXPECT_EQ(sink.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::physics
