/*
 * Checks the component that puts a localized text on a label. The label takes its text from the
 * manager's current locale before its first frame, and from then on a change of language or key is
 * shown at once. Without a manager it shows hashes and warns. The tests read the result from the
 * text mesh, which the component reaches through a wrapper on the same object.
 */
#include <gtest/gtest.h>

#include "engine/render_scene/graphics_components.h"
#include "support/locale_fixture.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/widgets/text_wrapper.h"

namespace {

using engine::SystemLanguage;
using fs_test::LocaleFixture;
using fs_test::MakeLocale;

struct LabelFixture : LocaleFixture {
  LabelFixture() {
    list =
        List({MakeLocale(SystemLanguage::English, "en", {{"play", "PLAY"}, {"shop", "SHOP"}}),
              MakeLocale(SystemLanguage::Spanish, "es", {{"play", "JUGAR"}, {"shop", "TIENDA"}})});
  }
  // A label object: a text mesh, its wrapper and the localized text, with `key`.
  toolkit::LocalizedText* Label(const std::string& key) {
    engine::SceneObject* o = engine.CreateObject("Label");
    // The object is inactive while it is built, so the key is in place before the component
    // becomes active.
    o->SetActive(false);
    mesh = o->AddComponent<engine::TextMesh>();
    mesh->text = "authored";
    o->AddComponent<toolkit::TextWrapper>();
    auto* label = o->AddComponent<toolkit::LocalizedText>();
    label->key = key;
    o->SetActive(true);
    return label;
  }
  engine::AssetRef<toolkit::LocalesList> list;
  // Points at the mesh of the label made last; a second Label call replaces it.
  engine::TextMesh* mesh = nullptr;
};

TEST(LocalizedText, ShowsTheKeyAndFollowsLanguageChanges) {
  LabelFixture f;
  auto* manager = f.Manager(f.list, SystemLanguage::English);
  auto* label = f.Label("play");
  EXPECT_EQ(f.mesh->text, "authored");  // applied before its first frame, not at creation
  f.engine.RunFrame();
  EXPECT_EQ(f.mesh->text, "PLAY");
  manager->SetLanguage(SystemLanguage::Spanish);
  // No frame runs after the switch, so the label must have been updated within SetLanguage itself.
  EXPECT_EQ(f.mesh->text, "JUGAR");
  label->ChangeKey("shop");
  EXPECT_EQ(f.mesh->text, "TIENDA");
  label->ChangeKey("nope");
  EXPECT_EQ(f.mesh->text, "#nope#");
}

TEST(LocalizedText, AnEmptyKeyShowsAnEmptyText) {
  LabelFixture f;
  f.Manager(f.list, SystemLanguage::English);
  f.Label("");
  f.engine.RunFrame();
  // The authored text is replaced, not kept, when the key is empty.
  EXPECT_EQ(f.mesh->text, "");
}

TEST(LocalizedText, WithoutAManagerShowsHashesAndWarnsOnce) {
  LabelFixture f;
  f.Label("play");
  f.engine.RunFrame();
  // The second frame shows that the warning is not repeated while the label goes on living without
  // a manager.
  f.engine.RunFrame();
  EXPECT_EQ(f.mesh->text, "#####");
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Warning,
                            "LocalizedText needs a LocalizationManager in the scene"),
            1);
}

TEST(LocalizedText, ADestroyedLabelNoLongerListens) {
  LabelFixture f;
  auto* manager = f.Manager(f.list, SystemLanguage::English);
  auto* label = f.Label("play");
  f.engine.RunFrame();
  f.engine.Destroy(&label->object());
  // This frame lets the destruction take effect before the language changes.
  f.engine.RunFrame();
  manager->SetLanguage(SystemLanguage::Spanish);  // must not touch the freed label
  // The fixture still counts both changes, so the event was really sent after the label was gone.
  EXPECT_EQ(f.langChanges, 2);
}

}  // namespace
