#pragma once
// TrackMap: what the steering bot knows of a level: every pickup, carpet, slot machine,
// threshold zone, rival runner, finish gate and wall block of the instantiated sections, placed
// along the track as a distance from the level start and a lateral extent in its section's frame.
// It is built once per level from the sections' components (moving blocks, items and rivals are
// re-read while planning), and locates the runner on it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

class CoreController;
class Section;

namespace bot {

enum class ProspectKind : std::uint8_t {
  Pickup,       // value: the wealth change; finish: a finish-stretch pickup
  Carpet,       // value: +1 gain, -1 loss (per second of the wealth drift rate)
  SlotMachine,  // value: the expected wealth change
  Threshold,    // value: the wealth needed
  Finish,       // a finish gate
  Block,        // a wall or blocking object
  Rival,        // a pickpocket or a photographer (what it does depends on the wealth)
  Key,          // the level's chest-room key (on the one key spot that holds it)
};

struct Prospect {
  ProspectKind kind = ProspectKind::Block;
  float d0 = 0, d1 = 0;  // distance along the track it covers
  float x0 = 0, x1 = 0;  // lateral extent in its section's frame
  float value = 0;
  bool finish = false;
  bool moving = false;  // rides a moving platform: its place is read again when planning
  // For a moving one: its velocity along the track and across it (units per second), from
  // its last two readings.
  float vd = 0, vx = 0;
  double seenAt = -1;
  int section = 0;
  engine::Ref<engine::Component> source;  // the component it comes from
};

class TrackMap {
 public:
  // Reads the sections of `core`'s current level.
  void Build(CoreController& core);
  [[nodiscard]] bool built() const { return built_; }
  // The level it was built for has been replaced (another warm-up).
  [[nodiscard]] bool Stale(const CoreController& core) const;

  // The runner's distance along the track and lateral offset, from its root and moved
  // object; remembers the section it is in to search from there next time.
  struct Place {
    float distance = 0;
    int section = 0;
  };
  [[nodiscard]] Place Locate(const engine::Transform& root);

  // Prospects of sections `first` .. `last`, in section order.
  template <class F>
  void ForEach(int first, int last, F&& visit) const {
    for (int s = first; s <= last && s < static_cast<int>(sections_.size()); ++s) {
      for (const Prospect& p : sections_[static_cast<std::size_t>(s)].prospects)
        visit(p);
    }
  }
  // The last section that starts before `distance`.
  [[nodiscard]] int SectionAt(float distance, int from) const;
  [[nodiscard]] int sectionCount() const { return static_cast<int>(sections_.size()); }
  // The name of section `s`'s object ("" when out of range or gone).
  [[nodiscard]] std::string SectionName(int s) const;
  // The whole track's length, from the level start to the end of the last section.
  [[nodiscard]] float length() const {
    return sections_.empty() ? 0.0f : sections_.back().start + sections_.back().length;
  }
  // Re-reads the place (and the velocity) of the moving prospects of sections `first` ..
  // `last` at game time `now`.
  void UpdateMoving(int first, int last, double now);

 private:
  struct SectionInfo {
    engine::Ref<Section> section;
    float start = 0;   // distance at its entry
    float length = 0;  // along its own z
    std::vector<Prospect> prospects;
  };
  void Collect(SectionInfo& info, int index);

  [[nodiscard]] bool Extent(const SectionInfo& info, engine::Component& c, Prospect& p) const;

  std::vector<SectionInfo> sections_;
  std::int64_t levelIdx_ = -1;
  // The first section read names the level instance the map is of: another warm-up of the
  // same level makes new sections, and this reads empty once the old one is destroyed.
  engine::Ref<Section> firstSection_;
  int current_ = 0;
  bool built_ = false;
};

}  // namespace bot
}  // namespace game
