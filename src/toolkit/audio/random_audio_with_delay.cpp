/*
 * Plays a randomly drawn clip as a one-shot and drops calls that come too soon after the last
 * play.
 */
#include "toolkit/audio/random_audio_with_delay.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "toolkit/random_extensions.h"

namespace toolkit {

void RandomAudioWithDelay::OnCreated() {
  random_ = SeededRandom::FromClock();
  if (!source)
    source = object().GetComponent<engine::AudioSource>();
}

void RandomAudioWithDelay::PlayNext() {
  const float now = engine().time().time();
  // A negative lastPlayTime_ means nothing has played yet. With minDelay 0.3 and ratio 2, a call
  // 0.5 s after the last play is dropped and one after 0.7 s plays.
  if (lastPlayTime_ >= 0 && now - lastPlayTime_ <= minDelay * ratioMinDelay_)
    return;
  engine::AudioSource* out = source.Get();
  if (out == nullptr || randomClips.empty())
    return;
  lastPlayTime_ = now;
  out->PlayOneShot(RandomExtensions::ListElem(random_, randomClips));
}

void RandomAudioWithDelay::Reflect(engine::Visitor& v) {
  v("source", source);
  v("randomClips", randomClips);
  v("minDelay", minDelay);
  v("ratioMinDelay", ratioMinDelay_);
}

}  // namespace toolkit
