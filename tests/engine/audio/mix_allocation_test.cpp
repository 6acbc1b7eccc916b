// Mixing runs on the audio thread, where taking the allocator's lock can stall the output:
// Mix must neither allocate nor free. This file replaces the global allocation functions
// (every form but the over-aligned ones, which keep their own pair) for the whole test
// program with counting ones. A replacement is program-wide, so no other test file may
// define its own.

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_test_clips.h"
#include "engine/audio/mixer.h"

namespace {

// Counted only on the thread that asks, so other threads cannot disturb the test.
thread_local bool counting = false;
thread_local long allocations = 0;
thread_local long releases = 0;

void* Allocate(std::size_t size) {
  if (counting)
    ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}

void Release(void* p) noexcept {
  if (p != nullptr && counting)
    ++releases;
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Release(p);
}

namespace engine::audio {
namespace {

using testing::ConstantClip;
using testing::RampClip;

// Allocation counts of one call of `work` on this thread.
template <class Work>
std::pair<long, long> CountAllocations(Work&& work) {
  allocations = releases = 0;
  counting = true;
  work();
  counting = false;
  return {allocations, releases};
}

std::vector<int>* volatile kept = nullptr;

TEST(MixAllocation, TheCounterSeesAllocations) {
  const auto [made, freed] = CountAllocations([] {
    kept = new std::vector<int>(100);
    delete kept;
  });
  EXPECT_EQ(made, 2) << "the vector and its elements";
  EXPECT_EQ(freed, 2);
}

TEST(MixAllocation, MixAllocatesNothingWhateverTheVoicesDo) {
  Mixer mixer;
  const GroupId sfx = *mixer.FindGroup("SFX");
  const GroupId music = *mixer.FindGroup("Music");
  std::vector<VoiceId> voices;
  // Full house: loops, pitched one-shots that end mid-buffer, and a stopping voice.
  for (int i = 0; i < Mixer::kDefaultMaxVoices; ++i) {
    const bool loop = i % 4 == 0;
    voices.push_back(mixer.PlayVoice(loop ? RampClip(777) : ConstantClip(0.01f, 100 + 37 * i),
                                     loop ? music : sfx, 0.5f, 0.5f + 0.1f * (i % 7), loop));
  }
  std::vector<float> buffer(2 * 480);
  mixer.Mix(buffer.data(), 480);  // warm-up
  mixer.Stop(voices[0]);
  mixer.SetParameter("MusicVolume", -12.0f);
  mixer.SetVolume(voices[4], 0.1f);

  const auto [made, freed] = CountAllocations([&] {
    for (int i = 0; i < 50; ++i) {
      mixer.SetMuted(i % 10 == 5);
      mixer.Mix(buffer.data(), 480);
    }
  });
  EXPECT_EQ(made, 0);
  EXPECT_EQ(freed, 0);
  EXPECT_LT(mixer.liveVoiceCount(), Mixer::kDefaultMaxVoices) << "one-shots ended meanwhile";
  EXPECT_GT(mixer.liveVoiceCount(), 0) << "loops go on";
}

}  // namespace
}  // namespace engine::audio
