/*
 * Binds the UI classes to the names that content and animation clips know them by. RegisterUiTypes
 * fills the component registry, then has RegisterProperties list the values a clip may drive. A
 * new UI component needs a line here before content can create it by name, and a new animated
 * value needs its own entry.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/animation/animatable_properties.h"
#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/counter_text.h"
#include "engine/ui/fill_loop.h"
#include "engine/ui/hold_area.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/model_view.h"
#include "engine/ui/pulse_scale.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/shape.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_links.h"
#include "engine/ui/toggle.h"
#include "engine/ui/world_anchor.h"

namespace engine::ui {
namespace {

// The colour of graphic type G under its content name.
template <class G>
void AddColor(AnimatableProperties& p, std::string_view name) {
  // G appears in no parameter of AddColor, so callers must name it explicitly.
  p.Add<G>(
      name, "color", [](const G& g) { return g.color; },
      [](G& g, const glm::vec4& c) { g.color = c; });
}

// The type names repeat the strings registered in RegisterUiTypes; renaming a type means changing
// both places.
void RegisterProperties(AnimatableProperties& p) {
  // These fields are plain inputs of the layout pass, so a clip can write them through a member
  // pointer.
  p.Add("RectTransform", "anchoredPosition", &RectTransform::anchoredPosition);
  p.Add("RectTransform", "sizeDelta", &RectTransform::sizeDelta);
  p.Add("CanvasGroup", "alpha", &CanvasGroup::alpha);
  AddColor<Image>(p, "Image");
  AddColor<Shape>(p, "Shape");
  AddColor<Text>(p, "Text");
  // Goes through SetFillAmount instead of the field, so an animated fill gets the same treatment
  // as one set from code.
  p.Add<Image>(
      "Image", "fillAmount", [](const Image& i) { return i.fillAmount; },
      [](Image& i, float v) { i.SetFillAmount(v); });
}

}  // namespace

void RegisterUiTypes(ComponentRegistry& c, AnimatableProperties& properties) {
  // These strings are the "type" values written in content; changing one leaves existing content
  // naming an unknown type.
  c.Register<RectTransform>("RectTransform");
  c.Register<Canvas>("Canvas");
  c.Register<CanvasGroup>("CanvasGroup");
  c.Register<RectMask>("RectMask");
  c.Register<Image>("Image");
  c.Register<Shape>("Shape");
  c.Register<Text>("Text");
  c.Register<TouchArea>("TouchArea");
  c.Register<Button>("Button");
  c.Register<Toggle>("Toggle");
  c.Register<TextInput>("TextInput");
  c.Register<HoldArea>("HoldArea");
  c.Register<TextLinks>("TextLinks");
  c.Register<ScrollView>("ScrollView");
  c.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  c.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  c.Register<GridLayoutGroup>("GridLayoutGroup");
  c.Register<WorldAnchor>("WorldAnchor");
  // InputBlocker is declared in pointer_handler.h, which arrives here through another header.
  c.Register<InputBlocker>("InputBlocker");
  c.Register<ModelView>("ModelView");
  c.Register<FillLoop>("FillLoop");
  c.Register<PulseScale>("PulseScale");
  c.Register<CounterText>("CounterText");
  RegisterProperties(properties);
}

}  // namespace engine::ui
