/*
 * Exercises a set of small interface components by building their objects in code and calling or
 * activating them directly. Several tests keep an object inactive while it is assembled, because
 * these components look for their partners when they become active. Text travels along a chain in
 * which a tier label sets a key on a localized text, and the translation goes through the text
 * wrapper into the meshes or screen labels.
 */
#include <gtest/gtest.h>

#include "engine/render_scene/graphics_components.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/locale_fixture.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/widgets/place_between.h"
#include "toolkit/widgets/size_prefab_ui.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_hold_button.h"
#include "toolkit/widgets/ui_toggle_off_graphic.h"
#include "toolkit/widgets/ui_utils.h"
#include "toolkit/widgets/widget_fixture.h"

namespace {

TEST(TextWrapper, WritesEveryTextMeshBelowItsActiveObjects) {
  fs_test::WidgetFixture f;
  engine::SceneObject* o = f.engine.CreateObject("Label");
  auto* own = o->AddComponent<engine::TextMesh>();
  auto* child = f.engine.CreateObject("Shadow", o)->AddComponent<engine::TextMesh>();
  engine::SceneObject* hiddenChild = f.engine.CreateObject("Hidden", o);
  // Switched off before the wrapper searches, so this text is left out: it stays empty and the
  // list holds two entries, not three.
  hiddenChild->SetActive(false);
  auto* hidden = hiddenChild->AddComponent<engine::TextMesh>();
  auto* wrapper = o->AddComponent<toolkit::TextWrapper>();
  wrapper->SetText("RICH");
  EXPECT_EQ(wrapper->text(), "RICH");
  EXPECT_EQ(own->text, "RICH");
  EXPECT_EQ(child->text, "RICH");
  EXPECT_EQ(hidden->text, "");
  EXPECT_EQ(wrapper->tmTexts.size(), 2u);
  wrapper->SetText("POOR");  // collected once, never doubled
  EXPECT_EQ(wrapper->tmTexts.size(), 2u);
}

TEST(TextWrapper, WritesScreenLabelsToo) {
  fs_test::WidgetFixture f;
  engine::SceneObject* o = f.engine.CreateObject("Score");
  auto* mesh = o->AddComponent<engine::TextMesh>();
  auto* label = f.engine.CreateObject("Label", o)->AddComponent<engine::ui::Text>();
  auto* wrapper = o->AddComponent<toolkit::TextWrapper>();
  wrapper->SetText("1 250");
  EXPECT_EQ(mesh->text, "1 250");
  EXPECT_EQ(label->text, "1 250");
  // Screen labels are collected in a list apart from the text meshes, yet one SetText writes to
  // both.
  ASSERT_EQ(wrapper->uiTexts.size(), 1u);
}

TEST(TextWrapper, AnInactiveWrapperLooksAgainOnceActive) {
  fs_test::WidgetFixture f;
  engine::SceneObject* o = f.engine.CreateObject("Late");
  o->SetActive(false);
  auto* wrapper = o->AddComponent<toolkit::TextWrapper>();
  auto* mesh = o->AddComponent<engine::TextMesh>();
  wrapper->SetText("early");  // the inactive object hides its texts from the search
  // The flag stays false after a search on an inactive object, so that the search is made again.
  // If it were set here, the mesh would never be found.
  EXPECT_FALSE(wrapper->autoFindDone);
  o->SetActive(true);
  EXPECT_TRUE(wrapper->autoFindDone);
  EXPECT_EQ(mesh->text, "early");  // the write made while waiting shows at activation
  wrapper->SetText("late");
  EXPECT_EQ(mesh->text, "late");
}

TEST(SizePrefabUI, ShowsTheTierTextInItsColour) {
  fs_test::LocaleFixture f;
  // The label is given a key, so the fixture needs a current locale that can translate "tier_rich"
  // to "RICCO".
  f.Manager(f.List({fs_test::MakeLocale(engine::SystemLanguage::Italian, "it",
                                        {{"tier_rich", "RICCO"}})}),
            engine::SystemLanguage::Italian);
  const glm::vec4 green{0.4f, 0.85f, 0.45f, 1.0f};
  // Over the runner the label is a world text; on a screen it is a UI text.
  engine::SceneObject* world = f.engine.CreateObject("WorldTier");
  auto* mesh = world->AddComponent<engine::TextMesh>();
  world->AddComponent<toolkit::TextWrapper>();
  auto* worldLabel = world->AddComponent<toolkit::LocalizedText>();
  auto* worldTier = world->AddComponent<toolkit::SizePrefabUI>();
  worldTier->locText = worldLabel;
  // The first argument is a locale key, not the text to show: it ends up in the label's key, and
  // the mesh receives the translation.
  worldTier->SetText("tier_rich", green);
  EXPECT_EQ(mesh->text, "RICCO");
  EXPECT_EQ(mesh->color, green);
  EXPECT_EQ(worldLabel->key, "tier_rich");

  engine::SceneObject* screen = f.engine.CreateObject("ScreenTier");
  auto* text = screen->AddComponent<engine::ui::Text>();
  screen->AddComponent<toolkit::TextWrapper>();
  auto* screenTier = screen->AddComponent<toolkit::SizePrefabUI>();
  screenTier->locText = screen->AddComponent<toolkit::LocalizedText>();
  // The same call colours whichever kind of text the object carries, here a screen text instead of
  // a mesh.
  screenTier->SetText("tier_rich", green);
  EXPECT_EQ(text->text, "RICCO");
  EXPECT_EQ(text->color, green);
}

TEST(UIHoldButton, RaisesOnceForAPressLongerThanItsDuration) {
  fs_test::WidgetFixture f;
  auto* button = f.engine.CreateObject("Hold")->AddComponent<toolkit::UIHoldButton>();
  button->holdDuration = 0.5f;
  int holds = 0;
  button->onHold.Add([&holds] { ++holds; });
  // Released after 0.4 s of the required 0.5 s. The further second without a raise shows that
  // letting go cancels the press instead of leaving it to run on.
  button->OnPointerDown({});
  f.RunFor(0.4);
  button->OnPointerUp({});
  f.RunFor(1.0);
  EXPECT_EQ(holds, 0);  // too short
  button->OnPointerDown({});
  // Four times the needed duration, and still only one raise for this press.
  f.RunFor(2.0);
  EXPECT_EQ(holds, 1);  // once per press
  // After the raise, -1 marks that no press is being timed, which keeps a button still held from
  // raising again.
  EXPECT_EQ(button->holdTime, -1.0f);
  button->OnPointerUp({});
  button->OnPointerDown({});
  // Letting go and pressing anew arms the button again, and 0.6 s is enough to bring the count to
  // 2.
  f.RunFor(0.6);
  EXPECT_EQ(holds, 2);
}

TEST(UIToggleOffGraphic, ShowsItsPictureWhileTheToggleIsOff) {
  fs_test::WidgetFixture f;
  engine::SceneObject* o = f.engine.CreateObject("Sound");
  o->SetActive(false);
  auto* toggle = o->AddComponent<engine::ui::Toggle>();
  // Set without a notification and before activation, so the follower has to read the toggle's
  // state itself when it becomes active instead of waiting for a change.
  toggle->SetIsOnWithoutNotify(true);
  auto* off = f.engine.CreateObject("Off", o)->AddComponent<engine::ui::Image>();
  auto* follower = o->AddComponent<toolkit::UIToggleOffGraphic>();
  follower->offGraphic = off;  // the toggle is found on the object
  o->SetActive(true);
  EXPECT_FALSE(off->object().activeSelf());
  toggle->SetIsOn(false);
  EXPECT_TRUE(off->object().activeSelf());
  toggle->SetIsOn(true);
  EXPECT_FALSE(off->object().activeSelf());
}

TEST(UIToggleOffGraphic, WithoutAToggleOnlyWarns) {
  fs_test::WidgetFixture f;
  // The object is active from the start, so the missing toggle is noticed and reported once
  // without any further call.
  f.engine.CreateObject("Alone")->AddComponent<toolkit::UIToggleOffGraphic>();
  EXPECT_EQ(
      f.capture.Count(engine::LogLevel::Warning, "UIToggleOffGraphic has no toggle to follow"), 1);
}

TEST(PlaceBetween, MovesToTheMidpointOnceBothAreAssigned) {
  fs_test::WidgetFixture f;
  engine::SceneObject* a = f.engine.CreateObject("A");
  engine::SceneObject* b = f.engine.CreateObject("B");
  a->transform().SetPosition({-2, 0, 4});
  b->transform().SetPosition({4, 2, 8});
  auto* between = f.engine.CreateObject("Mid")->AddComponent<toolkit::PlaceBetween>();
  // A position that is neither of the two objects' nor their midpoint, so an unwanted move would
  // show.
  between->transform().SetPosition({9, 9, 9});
  between->obj1 = &a->transform();
  // With only one end assigned, Place leaves the object where it is instead of using a half-known
  // midpoint.
  between->Place();
  EXPECT_EQ(between->transform().position(), glm::vec3(9, 9, 9));
  between->obj2 = &b->transform();
  between->Place();
  // The average on each axis: (-2 + 4) / 2 = 1, (0 + 2) / 2 = 1 and (4 + 8) / 2 = 6.
  EXPECT_EQ(between->transform().position(), glm::vec3(1, 1, 6));
}

TEST(UIUtils, NothingIsBlockedWithoutAUiSystem) {
  fs_test::WidgetFixture f;
  // The fixture here adds no UI system, and the query answers false in that case.
  EXPECT_FALSE(toolkit::UIUtils::IsInputBlocked(f.engine, {10, 10}));
}

}  // namespace
