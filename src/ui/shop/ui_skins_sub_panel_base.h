#pragma once
// UISkinsSubPanelBase: one tab of the shop (a grid of skins of one kind). The shop sets
// every panel up once, opens one at a time and hides the others; each panel raises
// onVisibilityChanged(true / false) as it is shown and hidden. `shopCamTrigger`, when
// set, is the camera framing of this tab (the item sets look down the track, the
// characters at the runner); an empty one keeps the shop's own.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

class AppController;

class UISkinsSubPanelBase : public engine::Component {
 public:
  engine::Event<bool> onVisibilityChanged;
  std::string shopCamTrigger;  // optional

  virtual void Setup(AppController* app) = 0;
  // Brings slots, marks and buttons up to date; `full` rebuilds the slots first.
  virtual void Refresh(bool full) = 0;
  virtual void SelectCurrent() = 0;
  virtual void ReselectLast() = 0;
  virtual void OnShow() { onVisibilityChanged.Raise(true); }
  virtual void OnHide() { onVisibilityChanged.Raise(false); }
  [[nodiscard]] virtual std::string GetTabTitle() const = 0;

  void Reflect(engine::Visitor& v) override;
};

}  // namespace game
