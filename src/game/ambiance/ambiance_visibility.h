#pragma once
// The decoration elements a theme shows or hides, by element id (AmbianceDef's
// showElementsIds and hiddenElementsIds). Both follow every theme change.
//
// AmbianceHide: the object's renderer is drawn unless the theme hides `id`.
//   {"type": "AmbianceHide", "id": "palms"}
// AmbianceShow, on an object with a renderer: drawn exactly when the theme shows `id`.
// AmbianceShow, on an object without one: its children are places, of which one is shown
// when the theme shows `id` and none otherwise: a random one with `randomShow`, else the
// first. With `objectsList`, an entry (random, or the first) names the place and a pooled
// template to put there; the copy is released at the next change.
//   {"type": "AmbianceShow", "id": "billboards", "randomShow": true,
//    "objectsList": [{"position": "#Left", "objectToInstantiate": "@ambiance/props/sign"}]}

#include <string>
#include <vector>

#include "engine/content/reflect.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/ambiance/ambiance_special_base.h"
#include "toolkit/pooled_object.h"

namespace game::Ambiance {

class AmbianceHide final : public AmbianceSpecialBase {
 public:
  std::string id;

  void Apply() override;
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnStart() override;
};

struct OptionalObject {
  engine::Ref<engine::Transform> position;
  engine::Ref<toolkit::PooledObject> objectToInstantiate;

  void reflect(engine::Visitor& v) {
    v("position", position);
    v("objectToInstantiate", objectToInstantiate);
  }
};

class AmbianceShow final : public AmbianceSpecialBase {
 public:
  std::string id;
  bool randomShow = false;
  std::vector<OptionalObject> objectsList;

  AmbianceShow() = default;
  AmbianceShow(const AmbianceShow& other)
      : AmbianceSpecialBase(other),
        id(other.id),
        randomShow(other.randomShow),
        objectsList(other.objectsList) {}

  void Apply() override;
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnStart() override;

 private:
  void ApplyToChildren();
  // Index in [0, count): random with randomShow, else the first.
  [[nodiscard]] int Pick(int count) const;

  engine::Ref<engine::SceneObject> spawned_;
};

}  // namespace game::Ambiance
