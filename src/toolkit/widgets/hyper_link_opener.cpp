/*
 * Connects link clicks on a text to the browser: creation makes sure there is a TextLinks to
 * listen to, and each click it reports goes through Open.
 */
#include "toolkit/widgets/hyper_link_opener.h"

#include "engine/engine.h"
#include "engine/platform/system_actions.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text_links.h"

namespace toolkit {

void HyperLinkOpener::OnCreated() {
  auto* links = GetComponent<engine::ui::TextLinks>();
  if (links == nullptr)
    links = object().AddComponent<engine::ui::TextLinks>();
  clicked_ = links->onLinkClick.Add(this, [this](const std::string& link) { Open(link); });
}

void HyperLinkOpener::Open(const std::string& link) {
  engine::OpenUrl(link, engine().log());
}

}  // namespace toolkit
