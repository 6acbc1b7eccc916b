/*
 * Lays a level's sections end to end along one distance axis and records what lies in each as
 * prospects with a distance range and a lateral range. Build first gives each section its start
 * and length, then Collect gathers the components and Extent measures them. UpdateMoving measures
 * the moving ones again through the component kept in each prospect, and Locate converts the
 * runner's world position to the same distance axis, searching from the section found last time.
 * Build must run again once Stale reports true.
 */
#include "host/bot/track_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/level/section.h"
#include "game/runner/ai_base.h"
#include "game/runner/chest_room_key.h"
#include "game/runner/continue_pick_up_zone.h"
#include "game/runner/moving_platform.h"
#include "game/runner/pick_up_item.h"
#include "game/runner/slot_machine.h"
#include "game/runner/threshold_rich_zone.h"
#include "game/runner/win_zone.h"
#include "game/shell/core_controller.h"

namespace game::bot {

namespace {

// The expected wealth change of one spin: a payout when the draw (0..99) is at least
// prctWin, a loss otherwise; ranges are [x, y) in whole units.
float ExpectedSpin(const SlotMachine& machine) {
  // With prctWin at 70, the draws 70 to 99 pay out, so pay is 0.3.
  const float pay = std::clamp((100.0f - machine.prctWin) / 100.0f, 0.0f, 1.0f);
  // Mean of the whole numbers lo to hi - 1: a range of 10 to 20 gives 14.5. An empty or reversed
  // range counts as its lower bound.
  auto mean = [](const glm::vec2& range) {
    const float lo = std::trunc(range.x);
    const float hi = std::trunc(range.y);
    return hi > lo ? (lo + hi - 1) / 2 : lo;
  };
  return pay * mean(machine.minMaxWin) - (1 - pay) * mean(machine.minMaxLoose);
}

}  // namespace

bool TrackMap::Stale(const CoreController& core) const {
  const auto& sections = core.CurrentSections();
  const Section* first = sections.empty() ? nullptr : sections.front().Get();
  return !built_ || core.CurrentLevelIdx() != levelIdx_ || first != firstSection_.Get() ||
         sections.size() != sections_.size();
}

void TrackMap::Build(CoreController& core) {
  sections_.clear();
  current_ = 0;
  levelIdx_ = core.CurrentLevelIdx();
  const auto& sections = core.CurrentSections();
  firstSection_ = sections.empty() ? engine::Ref<Section>() : sections.front();
  float start = 0;
  for (const engine::Ref<Section>& ref : sections) {
    SectionInfo info;
    info.section = ref;
    info.start = start;
    // A section that is gone or has no end keeps length 0, so the next one starts at the same
    // distance. Lengths of 40 and 30 give starts of 0, 40 and 70.
    if (Section* s = ref.Get()) {
      if (const engine::Transform* end = s->endLevel.Get())
        info.length = std::max(0.1f, s->transform().InverseTransformPoint(end->position()).z);
    }
    start += info.length;
    sections_.push_back(std::move(info));
  }
  for (std::size_t i = 0; i < sections_.size(); ++i)
    Collect(sections_[i], static_cast<int>(i));
  built_ = true;
}

// Fits an axis-aligned rectangle, in the section's own frame, around the component's collider.
// When the section is gone it returns false and leaves p as it was, which callers use to skip the
// prospect.
bool TrackMap::Extent(const SectionInfo& info, engine::Component& c, Prospect& p) const {
  Section* section = info.section.Get();
  if (section == nullptr)
    return false;
  const engine::Transform& frame = section->transform();
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  auto include = [&](const glm::vec3& world) {
    const glm::vec3 local = frame.InverseTransformPoint(world);
    minX = std::min(minX, local.x);
    maxX = std::max(maxX, local.x);
    minZ = std::min(minZ, local.z);
    maxZ = std::max(maxZ, local.z);
  };
  auto* collider = c.GetComponent<engine::Collider>();
  if (collider == nullptr)
    collider = c.object().GetComponentInChildren<engine::Collider>(true);
  // All eight corners are needed because the box may be rotated against the section: a 2 by 2 box
  // turned by 45 degrees covers about 2.83 each way. The cast also yields null when no collider
  // was found, which leads to the last branch.
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
    const engine::Transform& t = box->transform();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign((corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                           (corner & 4) != 0 ? 0.5f : -0.5f);
      include(t.TransformPoint(box->center + sign * box->size));
    }
  } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
    const engine::Transform& t = sphere->transform();
    const glm::vec3 scale = t.lossyScale();
    // The largest axis scale is used, so an unevenly scaled sphere is measured by its widest side.
    const float radius = sphere->radius * std::max({scale.x, scale.y, scale.z});
    const glm::vec3 centre = t.TransformPoint(sphere->center);
    include(centre - glm::vec3(radius, 0, radius));
    include(centre + glm::vec3(radius, 0, radius));
  } else {
    // Without a box or sphere the prospect shrinks to a point: both ends of each range are equal.
    include(c.transform().position());
  }
  p.x0 = minX;
  p.x1 = maxX;
  // Only the distances are shifted to the level's axis; x stays in the section's frame. In a
  // section starting at 40, a local z of 5 becomes 45.
  p.d0 = info.start + minZ;
  p.d1 = info.start + maxZ;
  return true;
}

void TrackMap::Collect(SectionInfo& info, int index) {
  Section* section = info.section.Get();
  if (section == nullptr)
    return;
  engine::SceneObject& root = section->object();
  const int wall = root.engine().layers().IndexOf("Wall").value_or(-1);
  // A turn's walls follow its curve: their boxes say nothing about the lanes.
  const bool turn = section->endLevel && std::abs(engine::math::DeltaAngle(
                                             0, section->endLevel->localEulerAngles().y)) > 1.0f;
  // Keeps the component as the source, so that UpdateMoving can measure it again later.
  auto add = [&](Prospect p, engine::Component& c) {
    p.section = index;
    p.source = &c;
    if (Extent(info, c, p))
      info.prospects.push_back(p);
  };
  for (PickUpItem* item : root.GetComponentsInChildren<PickUpItem>(true)) {
    Prospect p;
    p.kind = ProspectKind::Pickup;
    p.value = std::trunc(item->valueChange);
    p.finish = item->specialPickupEnd;
    p.moving = item->object().GetComponentInParent<MovingPlatform>() != nullptr;
    add(p, *item);
  }
  // Only the spot the run controller put the key below holds anything.
  for (ChestRoomKey* spot : root.GetComponentsInChildren<ChestRoomKey>(true)) {
    if (spot->transform().childCount() == 0)
      continue;
    Prospect p;
    p.kind = ProspectKind::Key;
    add(p, *spot);
  }
  for (ContinuePickUpZone* carpet : root.GetComponentsInChildren<ContinuePickUpZone>(true)) {
    Prospect p;
    p.kind = ProspectKind::Carpet;
    p.value = carpet->typeItem == TypeItem::Rich ? 1.0f : -1.0f;
    add(p, *carpet);
  }
  for (SlotMachine* machine : root.GetComponentsInChildren<SlotMachine>(true)) {
    Prospect p;
    p.kind = ProspectKind::SlotMachine;
    p.value = ExpectedSpin(*machine);
    add(p, *machine);
  }
  for (ThresholdRichZone* zone : root.GetComponentsInChildren<ThresholdRichZone>(true)) {
    Prospect p;
    p.kind = ProspectKind::Threshold;
    p.value = static_cast<float>(zone->thresholdToPass);
    add(p, *zone);
  }
  for (AIBase* rival : root.GetComponentsInChildren<AIBase>(true)) {
    Prospect p;
    p.kind = ProspectKind::Rival;
    p.moving = rival->MovingPlatforme || rival->object().GetComponentInParent<MovingPlatform>();
    add(p, *rival);
  }
  for (WinZone* zone : root.GetComponentsInChildren<WinZone>(true)) {
    Prospect p;
    p.kind = ProspectKind::Finish;
    add(p, *zone);
  }
  if (!turn) {
    for (engine::BoxCollider* box : root.GetComponentsInChildren<engine::BoxCollider>(true)) {
      if (box->isTrigger() || box->object().layer() != wall)
        continue;
      Prospect p;
      p.kind = ProspectKind::Block;
      p.moving = box->object().GetComponentInParent<MovingPlatform>() != nullptr;
      add(p, *box);
    }
  }
  // The order is that of the places at Build time; UpdateMoving rewrites d0 in place and does not
  // sort again.
  std::sort(info.prospects.begin(), info.prospects.end(),
            [](const Prospect& a, const Prospect& b) { return a.d0 < b.d0; });
}

void TrackMap::UpdateMoving(int first, int last, double now) {
  for (int s = std::max(first, 0); s <= last && s < static_cast<int>(sections_.size()); ++s) {
    SectionInfo& info = sections_[static_cast<std::size_t>(s)];
    for (Prospect& p : info.prospects) {
      // A repeated call at the same game time is skipped, which also keeps dt below from being
      // zero.
      engine::Component* c = p.source.Get();
      if (!p.moving || c == nullptr || now == p.seenAt)
        continue;
      // The old centre has to be taken before Extent overwrites the bounds.
      const float d = (p.d0 + p.d1) / 2;
      const float x = (p.x0 + p.x1) / 2;
      if (!Extent(info, *c, p))
        continue;
      // The first reading only stores a place, as there is nothing to compare it with. From then
      // on each reading moves the velocity halfway to the new one: a steady 2 units per second
      // reads as 1, then 1.5, then 1.75.
      if (p.seenAt >= 0) {
        const float dt = static_cast<float>(now - p.seenAt);
        // Smoothed: a ping-pong platform turns back now and then.
        p.vd = 0.5f * p.vd + 0.5f * ((p.d0 + p.d1) / 2 - d) / dt;
        p.vx = 0.5f * p.vx + 0.5f * ((p.x0 + p.x1) / 2 - x) / dt;
      }
      p.seenAt = now;
    }
  }
}

TrackMap::Place TrackMap::Locate(const engine::Transform& root) {
  Place place;
  if (sections_.empty())
    return place;
  const glm::vec3 at = root.position();
  // A section that is gone reads as 0, which ends the backward search and lets the forward search
  // pass through it.
  auto local = [&](int s) -> float {
    Section* section = sections_[static_cast<std::size_t>(s)].section.Get();
    return section != nullptr ? section->transform().InverseTransformPoint(at).z : 0.0f;
  };
  // The two searches cannot undo each other: stepping back needs the runner more than 0.5 behind
  // the entry, stepping forward needs it at or past the entry. In between, the current section is
  // kept.
  current_ = std::clamp(current_, 0, static_cast<int>(sections_.size()) - 1);
  // After a revive the runner may be back at a checkpoint or the level start.
  while (current_ > 0 && local(current_) < -0.5f)
    --current_;
  // A section is left when the next one has been entered (its entry is this one's exit;
  // after a turn the runner leaves it sideways in the turn's own frame).
  while (current_ + 1 < static_cast<int>(sections_.size()) && local(current_ + 1) >= 0)
    ++current_;
  const SectionInfo& info = sections_[static_cast<std::size_t>(current_)];
  place.section = current_;
  // The clamp keeps the distance inside the section, even in a turn, where the local z may run
  // past its length.
  place.distance = info.start + std::clamp(local(current_), 0.0f, info.length);
  return place;
}

std::string TrackMap::SectionName(int s) const {
  if (s < 0 || s >= static_cast<int>(sections_.size()))
    return {};
  const Section* section = sections_[static_cast<std::size_t>(s)].section.Get();
  return section != nullptr ? section->name() : std::string();
}

// Searches forward only, so the result is not below a valid `from`. A distance equal to a start
// belongs to the section starting there: with starts of 0, 40 and 70, a distance of 70 gives
// section 2.
int TrackMap::SectionAt(float distance, int from) const {
  int s = std::clamp(from, 0, std::max(0, static_cast<int>(sections_.size()) - 1));
  while (s + 1 < static_cast<int>(sections_.size()) &&
         sections_[static_cast<std::size_t>(s + 1)].start <= distance)
    ++s;
  return s;
}

}  // namespace game::bot
