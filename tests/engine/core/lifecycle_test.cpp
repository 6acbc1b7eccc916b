#include <gtest/gtest.h>

#include "support/recorder.h"

namespace fs_test {
namespace {

using engine::SceneObject;

// A template: root with two recorders, a child with one, a grandchild with one.
struct TreeFixture : EngineFixture {
  TreeFixture() {
    root = engine.CreateTemplateObject("root");
    child = engine.CreateTemplateObject("child", root);
    grandchild = engine.CreateTemplateObject("grand", child);
    AddRecorder(root, "a");
    AddRecorder(root, "b");
    AddRecorder(child, "");
    AddRecorder(grandchild, "");
  }
  void AddRecorder(SceneObject* o, std::string tag) {
    auto* r = o->AddComponent<Recorder>();
    r->journal = &journal;
    r->tag = std::move(tag);
  }
  SceneObject* root;
  SceneObject* child;
  SceneObject* grandchild;
};

TEST(Lifecycle, TemplateObjectsRunNoCallbacks) {
  TreeFixture f;
  EXPECT_TRUE(f.journal.empty());
  EXPECT_FALSE(f.root->activeInHierarchy());
}

TEST(Lifecycle, ActiveCopyRunsCreatedAndEnabledInHierarchyOrderBeforeReturning) {
  TreeFixture f;
  SceneObject* copy = f.engine.Instantiate(*f.root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(f.journal,
            (Journal{"roota:created", "roota:enabled", "rootb:created", "rootb:enabled",
                     "child:created", "child:enabled", "grand:created", "grand:enabled"}));
  f.journal.clear();
  f.engine.RunFrame();
  EXPECT_EQ(f.journal, (Journal{"roota:first-active", "rootb:first-active", "child:first-active",
                                "grand:first-active"}));
}

TEST(Lifecycle, InactiveCopyRunsNothingUntilActivated) {
  TreeFixture f;
  f.child->SetActive(false);  // the template's own flag travels with the copy
  SceneObject* copy = f.engine.Instantiate(*f.root, nullptr, false);
  f.engine.RunFrame();
  EXPECT_TRUE(f.journal.empty());

  copy->SetActive(true);
  EXPECT_EQ(f.journal,
            (Journal{"roota:created", "roota:enabled", "rootb:created", "rootb:enabled"}));
  f.journal.clear();
  copy->FindPath("child")->SetActive(true);
  EXPECT_EQ(f.journal,
            (Journal{"child:created", "child:enabled", "grand:created", "grand:enabled"}));
}

TEST(Lifecycle, DeactivatingAnAncestorDisablesDescendantsAndKeepsTheirOwnFlags) {
  TreeFixture f;
  SceneObject* copy = f.engine.Instantiate(*f.root);
  SceneObject* child = copy->FindPath("child");
  f.journal.clear();
  copy->SetActive(false);
  EXPECT_EQ(f.journal,
            (Journal{"roota:disabled", "rootb:disabled", "child:disabled", "grand:disabled"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  f.journal.clear();
  copy->SetActive(false);  // same value: nothing
  EXPECT_TRUE(f.journal.empty());
}

TEST(Lifecycle, FirstActiveWaitsForActivationAndEnabledFlag) {
  TreeFixture f;
  SceneObject* copy = f.engine.Instantiate(*f.root);
  auto* recorder = copy->GetComponent<Recorder>();
  recorder->SetEnabled(false);
  f.journal.clear();
  f.engine.RunFrame();
  EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "roota:first-active"), 0);
  recorder->SetEnabled(true);
  f.engine.RunFrame();
  EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "roota:first-active"), 1);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadEmpty) {
  TreeFixture f;
  SceneObject* copy = f.engine.Instantiate(*f.root);
  engine::Ref<SceneObject> ref(copy->FindPath("child"));
  engine::Ref<Recorder> recorderRef(copy->GetComponent<Recorder>());
  f.engine.RunFrame();
  f.journal.clear();

  f.engine.Destroy(copy);
  f.engine.Destroy(copy);  // twice is harmless
  EXPECT_TRUE(ref);        // still there until the end of the frame
  f.engine.RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(f.journal,
            (Journal{"roota:disabled", "rootb:disabled", "child:disabled", "grand:disabled",
                     "roota:destroyed", "rootb:destroyed", "child:destroyed", "grand:destroyed"}));
}

TEST(Lifecycle, DestroyNowEmptiesRefsAtOnceAndARecycledSlotNeverRevivesThem) {
  EngineFixture f;
  SceneObject* a = f.engine.CreateObject("a");
  engine::Ref<SceneObject> ref(a);
  f.engine.DestroyNow(a);
  EXPECT_FALSE(ref);
  f.engine.RunFrame();
  SceneObject* b = f.engine.CreateObject("b");  // may reuse a's slot
  EXPECT_FALSE(ref);
  EXPECT_TRUE(engine::Ref<SceneObject>(b));
}

TEST(Lifecycle, AnExceptionInOneCallbackIsLoggedAndTheOthersStillRun) {
  TreeFixture f;
  f.root->GetComponent<Recorder>()->throwOnCreated = true;
  f.engine.Instantiate(*f.root);
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Exception, "boom in created"), 1);
  EXPECT_EQ(f.journal,
            (Journal{"roota:created", "roota:enabled", "rootb:created", "rootb:enabled",
                     "child:created", "child:enabled", "grand:created", "grand:enabled"}));
}

TEST(Lifecycle, UpdatesFollowObjectCreationOrderThenComponentOrder) {
  EngineFixture f;
  Journal& journal = f.journal;
  SceneObject* first = f.engine.CreateObject("first");
  SceneObject* second = f.engine.CreateObject("second");
  for (auto [object, tag] :
       {std::pair{second, "1"}, std::pair{first, "1"}, std::pair{first, "2"}}) {
    auto* r = object->AddComponent<Recorder>();
    r->journal = &journal;
    r->tag = tag;
    r->recordUpdates = true;
  }
  f.engine.RunFrame();
  journal.clear();
  f.engine.RunFrame();
  EXPECT_EQ(journal, (Journal{"first1:physics", "first2:physics", "second1:physics",
                              "first1:update", "first2:update", "second1:update"}));
}

// Objects woken out of creation order (as pooled ones are), with a component of an earlier
// object destroyed meanwhile, still update in creation order from the next frame.
TEST(Lifecycle, LateWokenObjectsUpdateInCreationOrderAmongTheOthers) {
  EngineFixture f;
  Journal& journal = f.journal;
  std::vector<SceneObject*> objects;
  for (const std::string name : {"a", "b", "c", "d", "e", "f"}) {
    SceneObject* o = f.engine.CreateObject(name);
    if (name == "b" || name == "d" || name == "e")
      o->SetActive(false);  // their components are created when woken
    auto* r = o->AddComponent<Recorder>();
    r->journal = &journal;
    r->recordUpdates = true;
    objects.push_back(o);
  }
  f.engine.RunFrame();
  for (int i : {4, 1, 3})  // woken last first
    objects[static_cast<std::size_t>(i)]->SetActive(true);
  f.engine.Destroy(objects[2]);
  f.engine.RunFrame();
  journal.clear();
  f.engine.RunFrame();
  EXPECT_EQ(journal, (Journal{"a:physics", "b:physics", "d:physics", "e:physics", "f:physics",
                              "a:update", "b:update", "d:update", "e:update", "f:update"}));
}

TEST(Lifecycle, ReferencesInsideTheCopyAreRemappedAndOutsideOnesKept) {
  EngineFixture f;
  SceneObject* outside = f.engine.CreateObject("outside");
  SceneObject* root = f.engine.CreateTemplateObject("root");
  SceneObject* inner = f.engine.CreateTemplateObject("inner", root);
  auto* innerRecorder = inner->AddComponent<Recorder>();
  auto* toInner = root->AddComponent<Linker>();
  toInner->target = inner;
  toInner->recorder = innerRecorder;
  auto* toOutside = inner->AddComponent<Linker>();
  toOutside->target = outside;

  SceneObject* copy = f.engine.Instantiate(*root);
  auto* copiedLinker = copy->GetComponent<Linker>();
  SceneObject* copiedInner = copy->FindPath("inner");
  EXPECT_EQ(copiedLinker->target.Get(), copiedInner);
  EXPECT_EQ(copiedLinker->recorder.Get(), copiedInner->GetComponent<Recorder>());
  EXPECT_EQ(copiedInner->GetComponent<Linker>()->target.Get(), outside);
  // The template itself is untouched.
  EXPECT_EQ(toInner->target.Get(), inner);
}

TEST(Lifecycle, CopyKeepsTheTemplateLocalPlacementBelowTheParent) {
  EngineFixture f;
  SceneObject* parent = f.engine.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  SceneObject* templ = f.engine.CreateTemplateObject("t");
  templ->transform().SetLocalPosition({1, 2, 3});
  SceneObject* copy = f.engine.Instantiate(*templ, &parent->transform());
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->transform().position(), glm::vec3(11, 2, 3));
  EXPECT_EQ(copy->parent(), parent);
}

TEST(Lifecycle, QueriesSearchHierarchyOrderAndHonourTheInactiveFlag) {
  EngineFixture f;
  SceneObject* root = f.engine.CreateObject("root");
  SceneObject* a = f.engine.CreateObject("a", root);
  SceneObject* b = f.engine.CreateObject("b", root);
  SceneObject* a1 = f.engine.CreateObject("a1", a);
  auto* ra1 = a1->AddComponent<Recorder>();
  auto* rb = b->AddComponent<Recorder>();
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra1);
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra1);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2U);
  EXPECT_EQ(a1->GetComponentInParent<Recorder>(), ra1);
  EXPECT_EQ(root->FindDeep("a1"), a1);
  EXPECT_EQ(root->FindPath("a/a1"), a1);
  EXPECT_EQ(root->FindPath("a/zz"), nullptr);
  EXPECT_EQ(f.engine.FindObjectOfType<Recorder>(), rb);  // a1 is inactive
}

}  // namespace
}  // namespace fs_test

namespace fs_test {
namespace {

class OnlyUpdates : public engine::Component {
 protected:
  void OnUpdate() override {}
};
class PublicCreated : public engine::Component {
 public:
  void OnCreated() override {}
};

TEST(ComponentTraits, OnlyTheCallbacksATypeOverridesAreCalled) {
  using T = engine::ComponentTraits;
  EXPECT_EQ(T::MaskOf<OnlyUpdates>(), T::kUpdate);
  EXPECT_EQ(T::MaskOf<PublicCreated>(), T::kCreated);
  EXPECT_EQ(T::MaskOf<engine::Component>(), 0);
  // Every callback of the recorder is overridden (some privately, some protected).
  EXPECT_EQ(T::MaskOf<Recorder>() & (T::kCreated | T::kEnabled | T::kDisabled | T::kFirstActive |
                                     T::kUpdate | T::kPhysicsStep | T::kDestroyed),
            T::kCreated | T::kEnabled | T::kDisabled | T::kFirstActive | T::kUpdate |
                T::kPhysicsStep | T::kDestroyed);
}

}  // namespace
}  // namespace fs_test

namespace fs_test {
namespace {

class Base : public engine::Component {};
class Derived final : public Base {};
class Other final : public engine::Component {};

TEST(ComponentsOfType, FollowsTheComponentsOfItsTypeAndNoOthers) {
  EngineFixture f;
  SceneObject* a = f.engine.CreateObject("a");
  auto* first = a->AddComponent<Base>();
  const std::vector<Base*>* list = &f.engine.ComponentsOfType<Base>();
  EXPECT_EQ(*list, std::vector<Base*>{first});

  // Other types coming and going leave the list as it is; a derived one joins it, in
  // creation order, and stays when its object is deactivated.
  a->AddComponent<Other>();
  SceneObject* b = f.engine.CreateObject("b");
  Base* second = b->AddComponent<Derived>();
  b->SetActive(false);
  list = &f.engine.ComponentsOfType<Base>();
  EXPECT_EQ(*list, (std::vector<Base*>{first, second}));
  EXPECT_EQ(f.engine.ComponentsOfType<Other>().size(), 1u);

  // A destroyed one is gone once the frame has ended.
  f.engine.Destroy(a);
  f.engine.RunFrame();
  EXPECT_EQ(f.engine.ComponentsOfType<Base>(), std::vector<Base*>{second});
  EXPECT_TRUE(f.engine.ComponentsOfType<Other>().empty());
}

// During its update it destroys one object and wakes one made before the others (whose
// components then join the live list out of order, which the next pass puts back in
// order); after the updates it reads the Base list.
class LateReader final : public engine::Component {
 public:
  SceneObject* doomed = nullptr;
  SceneObject* sleeper = nullptr;
  std::vector<Base*> seen;

 protected:
  void OnUpdate() override {
    engine().Destroy(doomed);
    sleeper->SetActive(true);
  }
  void OnLateUpdate() override { seen = engine().ComponentsOfType<Base>(); }
};

TEST(ComponentsOfType, KeepsCreationOrderAndDropsTheDestroyedWhenLateJoinersAreSorted) {
  EngineFixture f;
  SceneObject* sleeper = f.engine.CreateObject("sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Other>();  // created when woken, after every other component
  SceneObject* x = f.engine.CreateObject("x");
  Base* doomed = x->AddComponent<Base>();
  SceneObject* y = f.engine.CreateObject("y");
  Base* kept = y->AddComponent<Derived>();
  auto* reader = f.engine.CreateObject("reader")->AddComponent<LateReader>();
  reader->doomed = x;
  reader->sleeper = sleeper;
  ASSERT_EQ(f.engine.ComponentsOfType<Base>(), (std::vector<Base*>{doomed, kept}));

  // The list built before the frame holds the one destroyed in it: read after the live
  // list was sorted again, it no longer does.
  f.engine.RunFrame();
  EXPECT_EQ(reader->seen, std::vector<Base*>{kept});

  // One made before another but woken after it comes last until a pass sorts the live
  // list, then in creation order.
  reader->SetEnabled(false);
  SceneObject* second = f.engine.CreateObject("second");
  second->SetActive(false);
  Base* early = second->AddComponent<Base>();
  Base* later = f.engine.CreateObject("third")->AddComponent<Base>();
  second->SetActive(true);
  EXPECT_EQ(f.engine.ComponentsOfType<Base>(), (std::vector<Base*>{kept, later, early}));
  f.engine.RunFrame();
  EXPECT_EQ(f.engine.ComponentsOfType<Base>(), (std::vector<Base*>{kept, early, later}));
}

}  // namespace
}  // namespace fs_test
