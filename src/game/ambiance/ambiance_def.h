#pragma once
// AmbianceDef: one visual theme of the levels (content/ambiance/<name>.json, type
// "AmbianceDef"): the sky panorama, the fog, how each shared special material looks, which
// decoration elements are shown or hidden and which decoration templates the spawners
// place. The controller applies it; nothing writes it at run time.
//
//   {"type": "AmbianceDef", "nameKey": "ambiance_snowy_city",
//    "thumb": "@ambiance/thumbs/snowy_city", "fogDistance": "@ambiance/fog_near",
//    "skyPano": {"kind": "sky", ...}, "fogColor": [0.9, 0.93, 1, 1],
//    "ambientColor": [0.5, 0.55, 0.65, 1],
//    "specialColors": [{"id": "ground", "color": [...], "texture": {...}}],
//    "specialPrefabs": [{"id": "side_prop", "prefab": "@ambiance/props/snowman",
//                        "offsetMin": [0, 0, -1], "offsetMax": [0, 0, 1]}],
//    "showElementsIds": ["billboards"], "hiddenElementsIds": ["palms"]}

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/ambiance/fog_distance.h"
#include "game/ambiance/theme_texture.h"

namespace engine {
class SceneObject;
}

namespace game::Ambiance {

// How one special material looks in a theme. Without `texture` the material gets back the
// texture it was authored with.
struct SpecialColorDef {
  std::string id;
  glm::vec4 color{1.0f};
  glm::vec4 colorAdd{0.0f};
  glm::vec4 colorEmission{0.0f, 0.0f, 0.0f, 1.0f};
  ThemeTexture texture;
  ThemeTexture textureEmission;

  void reflect(engine::Visitor& v) {
    v("id", id);
    v("color", color);
    v("colorAdd", colorAdd);
    v("colorEmission", colorEmission);
    v("texture", texture);
    v("textureEmission", textureEmission);
  }
};

// The decoration template the spawners with this id place, somewhere on the segment
// offsetMin..offsetMax of their own space.
struct SpecialPrefabDef {
  std::string id;
  engine::Ref<engine::Transform> prefab;
  glm::vec3 offsetMin{0.0f};
  glm::vec3 offsetMax{0.0f};

  void reflect(engine::Visitor& v) {
    v("id", id);
    v("prefab", prefab);
    v("offsetMin", offsetMin);
    v("offsetMax", offsetMax);
  }
};

struct AmbianceDef {
  // The localized name (content/locales/ambiance/<lang>.json).
  std::string nameKey;
  // The theme's picture: a small diorama template shown by the progression bar's model
  // views, built from the same colours and props as the theme.
  engine::Ref<engine::SceneObject> thumb;
  engine::AssetRef<FogDistance> fogDistance;  // none: the AmbiancesDef's default
  ThemeTexture skyPano;
  glm::vec4 fogColor{0.8f, 0.9f, 1.0f, 1.0f};
  // The scene's ambient light in this theme; alpha 0 keeps the scene's own.
  glm::vec4 ambientColor{0.0f};
  std::vector<SpecialColorDef> specialColors;
  std::vector<SpecialPrefabDef> specialPrefabs;
  std::vector<std::string> showElementsIds;
  std::vector<std::string> hiddenElementsIds;
  // The variant used while on fire; none: this one.
  engine::AssetRef<AmbianceDef> fireAmbiance;

  // The first entry with this id, or null.
  [[nodiscard]] const SpecialColorDef* GetSpecialColor(std::string_view id) const;
  [[nodiscard]] const SpecialPrefabDef* GetSpecialPrefab(std::string_view id) const;
  [[nodiscard]] bool Shows(std::string_view elementId) const;
  [[nodiscard]] bool Hides(std::string_view elementId) const;

  void reflect(engine::Visitor& v);
  // Entries without an id and decoration entries without a template.
  [[nodiscard]] std::string Validate() const;
};

}  // namespace game::Ambiance
