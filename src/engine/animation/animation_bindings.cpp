/*
 * Turns the clips of an animator's states into property writes on a scene tree. Build flattens the
 * tracks into one shared list of bindings plus, for each state, pairs of track and binding
 * indices, so sampling needs no path lookup. Sample fills the two sides of a binding, CommitLayer
 * folds them into the frame's value, and Write passes that value to the target. Scratch values are
 * not wiped between frames: a stamp that differs from the current one marks them stale, which is
 * why BeginFrame and BeginLayer must come first.
 */
#include "engine/animation/animation_bindings.h"

#include "engine/animation/animatable_properties.h"
#include "engine/content/operations.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// `b` over `a` by t, on the channels of `mask`.
glm::vec4 Mix(const AnimatableProperty& p, const glm::vec4& a, const glm::vec4& b, float t,
              std::uint8_t mask) {
  // Rotations are blended whole, as quaternions, and ignore the mask; blending Euler angles one by
  // one can swing through unrelated orientations.
  if (p.blend == PropertyBlend::Rotation) {
    const glm::quat q =
        math::Slerp(math::EulerToQuat(glm::vec3(a)), math::EulerToQuat(glm::vec3(b)), t);
    return glm::vec4(math::QuatToEuler(q), 0.0f);
  }
  glm::vec4 out = a;
  for (int c = 0; c < p.channels; ++c) {
    if ((mask & (1u << c)) != 0)
      out[c] = a[c] + (b[c] - a[c]) * t;
  }
  return out;
}

}  // namespace

void AnimationBindings::Build(SceneObject& root, const AnimatorController& controller) {
  Clear();
  // Slots use the controller-wide state index: with firstState 3, a layer's second state lands in
  // slot 4. A state whose clip is missing or unprepared keeps a null clip, and Sample skips it.
  states_.resize(static_cast<std::size_t>(controller.stateCount()));
  for (const AnimatorLayer& layer : controller.layers) {
    for (std::size_t si = 0; si < layer.states.size(); ++si) {
      StateTracks& st = states_[static_cast<std::size_t>(layer.firstState) + si];
      const AnimationClip* clip = layer.states[si].clip.Get();
      if (clip == nullptr || !clip->prepared())
        continue;
      st.clip = clip;
      st.version = clip->version();
      for (std::size_t ti = 0; ti < clip->tracks.size(); ++ti) {
        const AnimationTrack& t = clip->tracks[ti];
        if (t.target == nullptr || !layer.Owns(t.path, t.property))
          continue;
        st.uses.push_back({static_cast<int>(ti), FindOrAdd(t.path, t.target)});
      }
    }
  }
  for (Binding& b : bindings_)
    Resolve(b, root);
  built_ = true;
}

void AnimationBindings::Clear() {
  bindings_.clear();
  states_.clear();
  layerTouched_.clear();
  frameTouched_.clear();
  built_ = false;
}

bool AnimationBindings::current() const {
  for (const StateTracks& st : states_) {
    if (st.clip != nullptr && st.clip->version() != st.version)
      return false;
  }
  return true;
}

// States that animate the same property share a binding, which lets a cross-fade meet on it.
// Tracks for "color.x" and "color.w" of one component share it too, with the channel kept in the
// track's mask.
int AnimationBindings::FindOrAdd(const std::string& path, const AnimatableProperty* property) {
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].property == property && bindings_[i].path == path)
      return static_cast<int>(i);
  }
  Binding b;
  b.path = path;
  b.property = property;
  bindings_.push_back(std::move(b));
  return static_cast<int>(bindings_.size() - 1);
}

void AnimationBindings::Resolve(Binding& b, SceneObject& root) {
  // Cleared up front so that each early return leaves the binding unresolved, and so that a new
  // target gets its first write.
  b.resolved = false;
  b.hasWritten = false;
  b.object = nullptr;
  b.component = nullptr;
  SceneObject* object = root.FindPath(b.path);
  if (object == nullptr || object->destroyed())
    return;
  void* target = object;
  if (b.property->cast != nullptr) {
    Component* c = detail::FindComponentByCast(object, b.property->cast);
    if (c == nullptr)
      return;
    b.component = c;
    target = c;
  }
  b.object = object;
  b.rest = b.property->get(target);
  b.resolved = true;
}

void* AnimationBindings::Target(Binding& b, SceneObject& root) {
  if (b.resolved) {
    if (b.property->cast != nullptr) {
      Component* c = b.component.Get();
      if (c != nullptr && !c->destroyed())
        return c;
    } else {
      SceneObject* o = b.object.Get();
      if (o != nullptr && !o->destroyed())
        return o;
    }
    b.resolved = false;
    b.retryIn = 0;
  }
  // A target just lost has retryIn 0 and is looked up at once. After a failure the count starts at
  // 30: the next 29 calls return null and the 30th looks again.
  if (--b.retryIn > 0)
    return nullptr;
  Resolve(b, root);
  if (!b.resolved) {
    b.retryIn = kRetryFrames;
    return nullptr;
  }
  return b.property->cast != nullptr ? static_cast<void*>(b.component.Get())
                                     : static_cast<void*>(b.object.Get());
}

void AnimationBindings::BeginFrame() {
  ++frameStamp_;
  frameTouched_.clear();
}

void AnimationBindings::BeginLayer() {
  ++layerStamp_;
  layerTouched_.clear();
}

void AnimationBindings::Sample(int state, float clipTime, int side) {
  if (state < 0 || static_cast<std::size_t>(state) >= states_.size())
    return;
  const StateTracks& st = states_[static_cast<std::size_t>(state)];
  if (st.clip == nullptr)
    return;
  for (const TrackUse& use : st.uses) {
    const AnimationTrack& t = st.clip->tracks[static_cast<std::size_t>(use.track)];
    Binding& b = bindings_[static_cast<std::size_t>(use.binding)];
    // Both sides start at rest on the first touch in a layer, so a side whose state lacks this
    // property still has a value to blend with.
    if (b.layerStamp != layerStamp_) {
      b.layerStamp = layerStamp_;
      b.side[0] = b.rest;
      b.side[1] = b.rest;
      b.sideMask[0] = 0;
      b.sideMask[1] = 0;
      layerTouched_.push_back(use.binding);
    }
    for (int c = 0; c < 4; ++c) {
      if (auto curve = t.channelCurves[static_cast<std::size_t>(c)])
        b.side[side][c] = (t.*curve).Evaluate(clipTime);
    }
    // Several tracks can feed one binding: channels x and w give 1 | 8 = 9.
    b.sideMask[side] = static_cast<std::uint8_t>(b.sideMask[side] | t.mask);
  }
}

void AnimationBindings::CommitLayer(float crossFade, float weight) {
  for (int index : layerTouched_) {
    Binding& b = bindings_[static_cast<std::size_t>(index)];
    const auto mask = static_cast<std::uint8_t>(b.sideMask[0] | b.sideMask[1]);
    if (mask == 0)
      continue;
    // With rest 0, side 0 at 10 and side 1 untouched, a crossFade of 0.25 gives 10 + (0 - 10) *
    // 0.25 = 7.5.
    const glm::vec4 layerValue =
        crossFade > 0 ? Mix(*b.property, b.side[0], b.side[1], crossFade, mask) : b.side[0];
    if (b.frameStamp != frameStamp_) {
      b.frameStamp = frameStamp_;
      b.value = b.rest;
      b.mask = 0;
      frameTouched_.push_back(index);
    }
    // Full weight copies the channels, which keeps Euler angles exact. Mix would take them to a
    // quaternion and back, and WriteTo's comparison with the last value could then miss.
    if (weight >= 1) {
      for (int c = 0; c < 4; ++c) {
        if ((mask & (1u << c)) != 0)
          b.value[c] = layerValue[c];
      }
    } else {
      b.value = Mix(*b.property, b.value, layerValue, weight, mask);
    }
    b.mask = static_cast<std::uint8_t>(b.mask | mask);
  }
  layerTouched_.clear();
}

void AnimationBindings::WriteTo(Binding& b, void* target) {
  const AnimatableProperty& p = *b.property;
  const bool whole = b.mask == p.allChannels();
  if (whole && p.builtin != AnimatableProperty::Builtin::None) {
    // This cast needs builtin properties to have a null `cast`, since Target returns a Component
    // otherwise.
    Transform& t = static_cast<SceneObject*>(target)->transform();
    const glm::vec3 v(b.value);
    switch (p.builtin) {
      case AnimatableProperty::Builtin::LocalPosition:
        t.SetLocalPosition(v);
        return;
      case AnimatableProperty::Builtin::LocalScale:
        t.SetLocalScale(v);
        return;
      case AnimatableProperty::Builtin::LocalRotation:
        // The same angles give the same rotation: nothing to do while the transform still
        // holds the rotation they gave last time.
        if (b.hasWritten && b.written == b.value && t.localRotation() == b.writtenRotation)
          return;
        t.SetLocalRotation(math::EulerToQuat(v));
        b.written = b.value;
        b.writtenRotation = t.localRotation();
        b.hasWritten = true;
        return;
      case AnimatableProperty::Builtin::None:
        break;
    }
  }
  if (whole) {
    // Setting a property to the value it holds changes nothing; the first write always
    // goes through (a renderer's colour takes its own material copy there).
    if (b.hasWritten && b.written == b.value && p.get(target) == b.value)
      return;
    p.set(target, b.value);
    b.written = b.value;
    b.hasWritten = true;
    return;
  }
  // Only some channels are animated, so the others are read from the target and passed back as
  // they were.
  glm::vec4 value = p.get(target);
  for (int c = 0; c < p.channels; ++c) {
    if ((b.mask & (1u << c)) != 0)
      value[c] = b.value[c];
  }
  p.set(target, value);
  // `written` is not updated on this path, so the next whole write must not be skipped on account
  // of it.
  b.hasWritten = false;
}

void AnimationBindings::Write(SceneObject& root) {
  for (int index : frameTouched_) {
    Binding& b = bindings_[static_cast<std::size_t>(index)];
    if (void* target = Target(b, root))
      WriteTo(b, target);
  }
  frameTouched_.clear();
}

}  // namespace engine
