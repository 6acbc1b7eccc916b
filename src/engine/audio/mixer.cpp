/*
 * Adds playing sounds into a stereo buffer, each scaled by its own volume and the gains of its
 * group and the groups above. PlayVoice fills a slot and returns its index with a serial; later
 * calls reach the voice through Find by that pair. Volume, level, mute and stop calls only change
 * stored values: the next Mix or Advance sees the new goal through TargetGain and glides to it.
 * Both run the same template for each voice, so heard and unheard voices move alike. A finished
 * voice is only marked Free, and its slot keeps the clip until reused.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/decibels.h"

namespace engine::audio {

namespace {

float CleanVolume(float volume) {
  // NaN needs its own test because std::clamp would hand it back unchanged.
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float CleanPitch(float pitch) {
  return std::isnan(pitch) ? 1.0f : std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch);
}

// Adds `count` frames at a steady `gain`, reading from `position` on by `step`; every read
// (an index and the one after it) must lie inside the clip. Returns the position after.
double AddSteadyRun(const float* samples, double position, double step, float gain,
                    float* stereoOut, int count) {
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(position);
    // Linear interpolation: position 2.25 gives three quarters of sample 2 plus one quarter of
    // sample 3.
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    const float a = samples[index];
    const float value = (a + (samples[index + 1] - a) * fraction) * gain;
    stereoOut[2 * i] += value;
    stereoOut[2 * i + 1] += value;
    position += step;
  }
  return position;
}

}  // namespace

Mixer::Mixer(const MixerDef& def, int maxVoices) : voices_(std::max(maxVoices, 1)) {
  const MixerDef& used = def.Validate().empty() ? def : MixerDef::Default();
  for (const MixerGroupDef& g : used.groups) {
    Group group{g.name, g.parameter, -1, std::clamp(g.defaultDb, kSilenceDb, kMaxDb), 0.0f};
    group.gain = DbToGain(group.db);
    // Only groups already added are searched, so a parent's index is always below its child's, as
    // UpdateChainGains needs. The root's empty parent matches no name and stays -1.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      if (groups_[i].name == g.parent)
        group.parent = static_cast<int>(i);
    }
    groups_.push_back(std::move(group));
  }
  chainGains_.resize(groups_.size());
  UpdateChainGains();
}

std::optional<GroupId> Mixer::FindGroup(std::string_view name) const {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name)
      return static_cast<GroupId>(i);
  }
  return std::nullopt;
}

std::string_view Mixer::GroupName(GroupId group) const {
  const auto index = static_cast<std::size_t>(group);
  return index < groups_.size() ? std::string_view(groups_[index].name) : std::string_view();
}

float Mixer::GroupGain(GroupId group) const {
  const auto index = static_cast<std::size_t>(group);
  return index < chainGains_.size() ? chainGains_[index] : 0.0f;
}

void Mixer::UpdateChainGains() {
  // Parents come before their children, so one pass in order suffices.
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    const int parent = groups_[i].parent;
    // With Master and SFX both at -6.02 dB, each gain is about 0.5 and the SFX chain gain about
    // 0.25.
    chainGains_[i] =
        groups_[i].gain * (parent < 0 ? 1.0f : chainGains_[static_cast<std::size_t>(parent)]);
  }
}

bool Mixer::SetParameter(std::string_view name, float db) {
  if (name.empty() || std::isnan(db))
    return false;
  for (Group& group : groups_) {
    if (group.parameter != name)
      continue;
    group.db = std::clamp(db, kSilenceDb, kMaxDb);
    group.gain = DbToGain(group.db);
    // One level affects every group below it, so the whole table is rebuilt.
    UpdateChainGains();
    return true;
  }
  return false;
}

std::optional<float> Mixer::GetParameter(std::string_view name) const {
  if (name.empty())
    return std::nullopt;
  for (const Group& group : groups_) {
    if (group.parameter == name)
      return group.db;
  }
  return std::nullopt;
}

int Mixer::SlotForNewVoice() const {
  // A free slot wins at once; otherwise the lowest serial marks the oldest candidate of each kind.
  // Playing loops are never candidates, so -1 means every slot holds one.
  int stopping = -1;
  int oldestOneShot = -1;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (v.state == State::Free)
      return static_cast<int>(i);
    if (v.state == State::Stopping) {
      if (stopping < 0 || v.serial < voices_[static_cast<std::size_t>(stopping)].serial) {
        stopping = static_cast<int>(i);
      }
    } else if (!v.loop) {
      if (oldestOneShot < 0 || v.serial < voices_[static_cast<std::size_t>(oldestOneShot)].serial) {
        oldestOneShot = static_cast<int>(i);
      }
    }
  }
  return stopping >= 0 ? stopping : oldestOneShot;
}

float Mixer::TargetGain(const Voice& voice) const {
  // Mute and stop share one mechanism: both make the goal 0 and leave the fade to the glide in
  // PlayVoiceFrames.
  if (muted_ || voice.state != State::Playing)
    return 0.0f;
  return voice.volume * chainGains_[voice.group];
}

VoiceId Mixer::PlayVoice(std::shared_ptr<const AudioClip> clip, GroupId group, float volume,
                         float pitch, bool loop) {
  if (clip == nullptr || clip->frames() == 0)
    return {};
  if (static_cast<std::size_t>(group) >= groups_.size())
    return {};
  const int slot = SlotForNewVoice();
  if (slot < 0)
    return {};
  // Serial 0 means no voice, so it is skipped when the counter wraps.
  if (++nextSerial_ == 0)
    ++nextSerial_;
  Voice& v = voices_[static_cast<std::size_t>(slot)];
  // Clears the old position and glide, and drops the slot's hold on its previous clip.
  v = Voice{};
  // The raw pointer and length are read before clip is moved from; v.clip then keeps the samples
  // alive for as long as the slot uses them.
  v.samples = clip->samples().data();
  v.frames = clip->frames();
  v.clip = std::move(clip);
  v.volume = CleanVolume(volume);
  v.pitch = CleanPitch(pitch);
  v.serial = nextSerial_;
  v.group = static_cast<std::uint8_t>(group);
  v.loop = loop;
  v.state = State::Playing;
  // Setting gain and target together starts the sound at full level, with no glide up from 0.
  v.gain = v.target = TargetGain(v);
  return {static_cast<std::uint32_t>(slot), v.serial};
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
  return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(voice));
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
  if (!voice.valid() || voice.slot >= voices_.size())
    return nullptr;
  const Voice& v = voices_[voice.slot];
  // The serial rejects an id whose slot was given to a newer voice. Requiring Playing puts a
  // stopping voice out of reach, so its fade cannot be altered.
  return v.serial == voice.serial && v.state == State::Playing ? &v : nullptr;
}

void Mixer::Stop(VoiceId voice) {
  if (Voice* v = Find(voice))
    v->state = State::Stopping;
}

void Mixer::StopAll() {
  for (Voice& v : voices_) {
    if (v.state == State::Playing)
      v.state = State::Stopping;
  }
}

bool Mixer::IsPlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

bool Mixer::SetVolume(VoiceId voice, float volume) {
  Voice* v = Find(voice);
  if (v == nullptr)
    return false;
  v->volume = CleanVolume(volume);
  return true;
}

bool Mixer::SetPitch(VoiceId voice, float pitch) {
  Voice* v = Find(voice);
  if (v == nullptr)
    return false;
  v->pitch = CleanPitch(pitch);
  return true;
}

int Mixer::liveVoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.state == State::Playing; }));
}

template <bool kHeard>
void Mixer::PlayVoiceFrames(Voice& v, float* out, int frames) {
  const float target = TargetGain(v);
  // Compared with the goal of the running glide, so an unchanged goal does not restart it. A new
  // one starts from the current gain: from 1 to 0 the step is -1/240 per frame.
  if (target != v.target) {
    v.target = target;
    v.rampLeft = kRampFrames;
    v.rampStep = (target - v.gain) / static_cast<float>(kRampFrames);
  }
  const float* samples = v.samples;
  const std::size_t length = v.frames;
  const double end = static_cast<double>(length);
  const double step = v.pitch;
  double position = v.position;
  int i = 0;
  while (i < frames) {
    if (position >= end) {
      if (!v.loop) {
        v.state = State::Free;
        break;
      }
      // fmod keeps the overshoot, so a loop stays in time: with 100 frames, position 100.5 becomes
      // 0.5.
      position = std::fmod(position, end);
    }
    if (v.rampLeft == 0) {
      // Frames whose reads all stay inside the clip (frame j reads position + j * step and
      // the sample after it), mixed without the per-frame checks below.
      const double room = (end - 1.0 - position) / step;
      // With 10 samples, position 0 and step 2, room is 4.5, so 4 frames run, reading from
      // positions 0, 2, 4 and 6. Taking the minimum before the cast keeps a long clip's room
      // within int.
      const int run = room >= 1.0 ? static_cast<int>(std::min<double>(frames - i, room)) : 0;
      if (run > 0) {
        if constexpr (kHeard) {
          position = AddSteadyRun(samples, position, step, v.gain, out + 2 * i, run);
        } else if (step == 1.0 && position == std::floor(position)) {
          // Whole positions stepping by one: the sum is exact, as every addition would be.
          position += run;
        } else {
          // The same additions as the mix, so a voice ends on the same frame heard or not.
          for (int j = 0; j < run; ++j)
            position += step;
        }
        i += run;
        continue;
      }
    }
    // One frame at the end of the clip, or while the gain glides.
    if (v.rampLeft > 0) {
      // The last glide frame takes the target itself, so rounding from the repeated additions does
      // not remain in the gain.
      v.gain = --v.rampLeft == 0 ? v.target : v.gain + v.rampStep;
      if (v.rampLeft == 0 && v.state == State::Stopping)
        break;
    }
    if constexpr (kHeard) {
      const auto index = static_cast<std::size_t>(position);
      const auto fraction = static_cast<float>(position - static_cast<double>(index));
      const float a = samples[index];
      // Past the last sample a loop blends into its first one, while a one-shot blends into
      // silence: 0.8 at fraction 0.5 gives 0.4.
      const float b = index + 1 < length ? samples[index + 1] : (v.loop ? samples[0] : 0.0f);
      const float value = a + (b - a) * fraction;
      out[2 * i] += value * v.gain;
      out[2 * i + 1] += value * v.gain;
    }
    position += step;
    ++i;
  }
  v.position = position;
  // Catches a one-shot that ends exactly with this buffer, which would otherwise count as playing
  // until the next call. A loop past its end is wrapped on its next frame instead.
  const bool ended = !v.loop && position >= end;
  // A voice stopped while already at gain 0, as when muted, has no glide to wait for and is freed
  // here.
  if (ended || (v.state == State::Stopping && v.rampLeft == 0))
    v.state = State::Free;
}

void Mixer::Mix(float* stereoOut, int frames) {
  if (stereoOut == nullptr || frames <= 0)
    return;
  std::fill(stereoOut, stereoOut + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
  for (Voice& v : voices_) {
    if (v.state != State::Free)
      PlayVoiceFrames<true>(v, stereoOut, frames);
  }
  // Clamping waits until all voices are summed, so loud voices of opposite sign can still cancel.
  for (int i = 0; i < 2 * frames; ++i)
    stereoOut[i] = std::clamp(stereoOut[i], -1.0f, 1.0f);
}

void Mixer::Advance(int frames) {
  if (frames <= 0)
    return;
  for (Voice& v : voices_) {
    // The null buffer is never touched, since the code that writes to it is compiled only for
    // kHeard.
    if (v.state != State::Free)
      PlayVoiceFrames<false>(v, nullptr, frames);
  }
}

}  // namespace engine::audio
