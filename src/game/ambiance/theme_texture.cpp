#include "game/ambiance/theme_texture.h"

#include <stdexcept>
#include <string>

namespace game::Ambiance {

void ThemeTexture::reflect(engine::Visitor& v) {
  record.reflect(v);
  if (!v.reading())
    return;
  std::string error;
  texture = engine::render::BuildTexture(record, error);
  // The content reader turns this into a message with the member's path.
  if (texture == nullptr)
    throw std::invalid_argument("texture '" + record.name + "': " + error);
}

}  // namespace game::Ambiance
