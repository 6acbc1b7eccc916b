// Every text of the shipped screens fits its box in every shipped language, with the
// widest numbers a run can produce.

#include <functional>

#include "engine/render/font_atlas.h"
#include "engine/ui/text.h"
#include "host/screens/shipped_screens_fixture.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/widgets/ui_incrementable_counter.h"

namespace {

using game::testing::ShippedScreens;

std::string PathOf(const engine::SceneObject& o) {
  return o.parent() == nullptr ? o.name() : PathOf(*o.parent()) + "/" + o.name();
}

void ForEachObject(engine::SceneObject& o, const std::function<void(engine::SceneObject&)>& f) {
  f(o);
  for (std::size_t i = 0; i < o.childCount(); ++i)
    ForEachObject(*o.transform().children()[i]->object(), f);
}

TEST(ScreenTexts, EveryTextFitsItsBoxInEveryLanguage) {
  ShippedScreens f;
  // Everything at once: every container and variant of every screen.
  ForEachObject(*f.root, [](engine::SceneObject& o) { o.SetActive(true); });
  const auto* list = f.assets.FindFirst<toolkit::LocalesList>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->locales.size(), 8u);
  auto* manager = toolkit::LocalizationManager::Instance(f.engine);
  ASSERT_NE(manager, nullptr);
  const engine::render::FontAtlas* font = f.ui.font();
  ASSERT_NE(font, nullptr);
  int checked = 0;
  for (const auto& locale : list->locales) {
    manager->TestLocale(locale);
    for (auto* counter : f.root->GetComponentsInChildren<toolkit::UIIncrementableCounter>(true))
      counter->Init(88888);
    f.ui.Refresh();
    for (auto* text : f.root->GetComponentsInChildren<engine::ui::Text>()) {
      auto* element = text->GetComponent<engine::ui::RectTransform>();
      if (text->text.empty() || element == nullptr)
        continue;
      const engine::ui::UiRect& box = element->rect();
      const auto& layout = text->Layout(*font, box);
      const std::string where =
          locale->languageCode + " " + PathOf(text->object()) + " \"" + text->text + "\"";
      EXPECT_LE(layout.width(), box.size.x + 0.5f) << where;
      EXPECT_LE(layout.height(), box.size.y + 0.5f) << where;
      ++checked;
    }
  }
  EXPECT_GT(checked, 8 * 20);  // the screens' texts were all there to be measured
}

}  // namespace
