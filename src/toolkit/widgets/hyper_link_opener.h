#pragma once
// HyperLinkOpener: on a UI text with <link="https://…">…</link> spans, a click on a span
// opens its id in the browser. Only http and https addresses are opened; any other id is
// refused with a warning (the platform's OpenUrl checks it). A click outside every link
// does nothing. The hit test is the TextLinks component of the same object, added when
// the content has none. Content: {"type": "HyperLinkOpener"}

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace toolkit {

class HyperLinkOpener final : public engine::Component {
 public:
  // Opens `link` when it is a web address; warns otherwise.
  void Open(const std::string& link);

 protected:
  void OnCreated() override;

 private:
  engine::ScopedConnection clicked_;
};

}  // namespace toolkit
