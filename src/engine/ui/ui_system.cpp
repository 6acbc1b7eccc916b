/*
 * Runs the UI once a frame: lays out the canvases, hands typed text to the focused field, and
 * turns the touch into press, drag and click calls on handlers. BeginFrame drives this in a fixed
 * order, and EndFrame drops the layout, which is rebuilt on demand if someone asks in between. A
 * touch lives in press_ from BeginPress through MovePress to EndPress, with the handlers chosen at
 * the start kept for its whole length.
 */
#include "engine/ui/ui_system.h"

#include <glm/geometric.hpp>

#include "engine/render/font_atlas.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/render_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"

namespace engine::ui {
namespace {

PointerHandler* AsHandler(Component* component) {
  return component != nullptr ? dynamic_cast<PointerHandler*>(component) : nullptr;
}

bool IsInteractive(const SceneObject& object) {
  for (const auto& owned : object.components()) {
    const Component* c = owned.get();
    if (c->destroyed() || !c->enabled())
      continue;
    if (dynamic_cast<const PointerHandler*>(c) != nullptr ||
        dynamic_cast<const InputBlocker*>(c) != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Climbs from object to stop, both included, and returns the first live, enabled handler that
// accepts the gesture. The nearest object wins, and on one object the earlier component. Press and
// drag are looked up separately, so a button inside a scrolling area can take the press while the
// area takes the drag.
Component* FindPointerHandler(SceneObject* object, const SceneObject* stop, bool drag) {
  for (SceneObject* o = object; o != nullptr; o = o->parent()) {
    for (const auto& owned : o->components()) {
      Component* c = owned.get();
      if (c->destroyed() || !c->enabled())
        continue;
      if (const PointerHandler* h = AsHandler(c); h != nullptr) {
        if (drag ? h->HandlesDrag() : h->HandlesPress())
          return c;
      }
    }
    if (o == stop)
      break;
  }
  return nullptr;
}

bool IsPointerOverUI(Engine& engine, const glm::vec2& screenPoint) {
  UISystem* system = engine.FindSystem<UISystem>();
  return system != nullptr && system->IsPointerOverUI(screenPoint);
}

UISystem::UISystem(Engine& engine) : engine_(engine) {
  screen_.camera = nullptr;
}

UISystem::~UISystem() = default;

void UISystem::UpdateScreen() {
  const InputState& input = engine_.input();
  screen_.size =
      glm::vec2(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
  if (Camera* camera = Camera::Main(engine_)) {
    // The data is copied into a member because screen_.camera points at it and is used after this
    // call.
    camera_ = camera->Data();
    screen_.camera = &camera_;
  } else {
    screen_.camera = nullptr;
  }
}

void UISystem::Refresh() {
  UpdateScreen();
  canvases_ = CanvasLayout::Run(engine_, screen_);
  layoutFresh_ = true;
}

void UISystem::EnsureLayout() {
  if (!layoutFresh_)
    Refresh();
}

const CanvasList& UISystem::canvases() {
  EnsureLayout();
  return canvases_;
}

void UISystem::EndFrame(Engine& /*engine*/) {
  layoutFresh_ = false;
  // The list holds canvas pointers, so it is not kept past the frame.
  canvases_ = {};
}

void UISystem::BeginFrame(Engine& /*engine*/) {
  // Laid out first, because the touch below is picked against canvases_ directly.
  Refresh();
  InputState& input = engine_.input();
  // Typed text goes before the touch, so it reaches the field that held the focus as the frame
  // began, even if the touch then takes the focus away.
  if (TextInput* field = focused()) {
    if (!field->isActiveAndEnabled()) {
      Focus(nullptr);
    } else if (!input.typedText().empty()) {
      field->ReceiveText(input.typedText());
    }
  }
  HandleTouch(input.touch());
  // Asked last, so that it reflects any focus change made by the text or the touch.
  input.RequestTextInput(focused() != nullptr);
}

TextInput* UISystem::focused() const {
  return static_cast<TextInput*>(focused_.Get());
}

void UISystem::Focus(TextInput* input) {
  TextInput* previous = focused();
  if (previous == input)
    return;
  // Stored before the callbacks: a listener of onEndEdit that asks for the focused field gets the
  // new one, and EndEdit runs with the old field already released.
  focused_ = input;
  if (previous != nullptr)
    previous->EndEdit();
  if (input != nullptr)
    input->BeginEdit();
}

// Prefers the render system's font, then font_, and otherwise loads an atlas of its own on first
// use. Returns null when that load fails, and the failure is remembered so it is not retried.
const render::FontAtlas* UISystem::font() {
  if (const auto* renderSystem = engine_.FindSystem<RenderSystem>())
    return &renderSystem->font();
  if (font_ != nullptr)
    return font_;
  if (!ownFont_ && !fontFailed_) {
    std::string error;
    render::FontAtlasOptions measureOnly;
    measureOnly.paint = false;  // nothing draws this atlas: its glyphs are only measured
    ownFont_ = render::FontAtlas::Load(measureOnly, &engine_.log(), error);
    if (!ownFont_) {
      fontFailed_ = true;  // said once; link taps then find no links
      engine_.log().Error("the UI has no font for text metrics: " + error);
    }
  }
  return ownFont_.get();
}

std::vector<UiHit> UISystem::RaycastAll(const glm::vec2& screenPoint) {
  EnsureLayout();
  return ui::RaycastAll(canvases_, screenPoint, screen_);
}

bool UISystem::IsPointerOverUI(const glm::vec2& screenPoint) {
  const std::vector<UiHit> hits = RaycastAll(screenPoint);
  if (hits.empty())
    return false;
  // Only the topmost hit counts: a plain graphic with no handler or blocker up to its canvas gives
  // false, even with a button beneath it.
  const UiHit& top = hits.front();
  const SceneObject* stop = &top.canvas->object();
  for (const SceneObject* o = &top.element->object(); o != nullptr; o = o->parent()) {
    if (IsInteractive(*o))
      return true;
    if (o == stop)
      break;
  }
  return false;
}

PointerEvent UISystem::MakeEvent(const glm::vec2& position, const glm::vec2& delta) const {
  PointerEvent e;
  e.position = position;
  e.pressPosition = press_.pressPosition;
  e.delta = delta;
  e.screen = screen_;
  return e;
}

void UISystem::HandleTouch(const Touch& touch) {
  switch (touch.phase) {
    case TouchPhase::Began:
      // A new touch while a press is still open cancels the old one first, so its handler gets its
      // closing call.
      if (press_.active)
        EndPress(press_.lastPosition, true);
      BeginPress(touch.position);
      break;
    case TouchPhase::Moved:
    // A finger held still also comes through here, so once dragging, OnDrag is called with each
    // such update.
    case TouchPhase::Stationary:
      if (press_.active)
        MovePress(touch.position, touch.deltaPosition);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (press_.active)
        EndPress(touch.position, touch.phase == TouchPhase::Cancelled);
      break;
    case TouchPhase::None:
      break;
  }
}

void UISystem::BeginPress(const glm::vec2& position) {
  press_ = {};
  press_.active = true;
  press_.pressPosition = position;
  press_.lastPosition = position;
  const std::vector<UiHit> hits = ui::RaycastAll(canvases_, position, screen_);
  // The drag threshold is scaled to pixels. A hit on a screen canvas uses that canvas's factor; a
  // miss or a world canvas uses the screen width over the reference width. A threshold of 10 at
  // scale 1.5 becomes 15 pixels.
  float scale = screen_.size.x > 0.0f ? screen_.size.x / kReferenceWidth : 1.0f;
  Component* pressHandler = nullptr;
  if (!hits.empty()) {
    const UiHit& top = hits.front();
    SceneObject* from = &top.element->object();
    const SceneObject* stop = &top.canvas->object();
    pressHandler = FindPointerHandler(from, stop, false);
    press_.pressHandler = pressHandler;
    press_.dragHandler = FindPointerHandler(from, stop, true);
    if (!top.canvas->isWorld())
      scale = top.canvas->scaleFactor();
  }
  press_.threshold = dragThreshold * scale;
  // A press anywhere but on the focused field ends its edit, before the new handler hears of the
  // press.
  if (TextInput* field = focused(); field != nullptr && field != pressHandler)
    Focus(nullptr);
  if (PointerHandler* h = AsHandler(press_.pressHandler.Get()))
    h->OnPointerDown(MakeEvent(position, glm::vec2(0.0f)));
}

void UISystem::MovePress(const glm::vec2& position, const glm::vec2& delta) {
  press_.lastPosition = position;
  // Crossing the threshold is one-way: moving back near the start does not turn the drag into a
  // press again.
  if (!press_.dragging && glm::distance(position, press_.pressPosition) > press_.threshold) {
    press_.dragging = true;
    if (PointerHandler* drag = AsHandler(press_.dragHandler.Get())) {
      // When the drag belongs to another component, the pressed one is let go with a cancelled
      // OnPointerUp, and pressReleased keeps EndPress from sending it a second one. A component
      // that takes both keeps its press until the release.
      if (press_.pressHandler.Get() != press_.dragHandler.Get()) {
        if (PointerHandler* pressed = AsHandler(press_.pressHandler.Get())) {
          PointerEvent up = MakeEvent(position, delta);
          up.cancelled = true;
          pressed->OnPointerUp(up);
        }
        press_.pressReleased = true;
      }
      drag->OnBeginDrag(MakeEvent(position, delta));
    }
  }
  if (press_.dragging) {
    if (PointerHandler* drag = AsHandler(press_.dragHandler.Get()))
      drag->OnDrag(MakeEvent(position, delta));
  }
}

void UISystem::EndPress(const glm::vec2& position, bool cancelled) {
  // The press is copied and cleared before any handler is called, so code they run finds no press
  // open. MakeEvent then reads the cleared state, which is why pressPosition is filled in again
  // below.
  const Press press = press_;
  press_ = {};
  PointerEvent event = MakeEvent(position, position - press.lastPosition);
  event.pressPosition = press.pressPosition;
  event.cancelled = cancelled;
  if (press.dragging) {
    if (PointerHandler* drag = AsHandler(press.dragHandler.Get()))
      drag->OnEndDrag(event);
  }
  Component* pressed = press.pressHandler.Get();
  if (pressed == nullptr || press.pressReleased)
    return;
  if (PointerHandler* h = AsHandler(pressed))
    h->OnPointerUp(event);
  // Past the threshold there is no click, even when no drag handler was found.
  if (cancelled || press.dragging)
    return;
  // A click needs the release on the handler that took the press.
  const std::vector<UiHit> hits = ui::RaycastAll(canvases_, position, screen_);
  if (hits.empty())
    return;
  const UiHit& top = hits.front();
  // Handlers are compared, not graphics, so pressing a button's icon and releasing on its
  // background still clicks.
  if (FindPointerHandler(&top.element->object(), &top.canvas->object(), false) != pressed)
    return;
  if (PointerHandler* h = AsHandler(pressed)) {
    // A control that ignores the tap makes no click sound either.
    const auto* control = dynamic_cast<const Selectable*>(pressed);
    // Read before the click, since the handler may change the control's state or remove it.
    const bool takes = control == nullptr || control->IsInteractable();
    h->OnPointerClick(event);
    // Looked up again, because the click may have destroyed the component.
    if (Component* still = press.pressHandler.Get(); still != nullptr && takes)
      clicked.Raise(&still->object());
  }
}

}  // namespace engine::ui
