#include "platform/web/BrowserAudio.h"

#include <emscripten/emscripten.h>

namespace {

// A copy of the frames goes to the page: they are the mixer's, and the next tick overwrites them.
EM_JS(void, PageSoundPlay, (const StereoFrame* frames, int32_t count),
      { Module.soundPlay(HEAP16.slice(frames >> 1, (frames >> 1) + 2 * count)); });
EM_JS(void, PageSoundSilence, (), { Module.soundSilence(); });

}  // namespace

void BrowserAudio::Play(const StereoFrame* frames, int32_t count) {
    PageSoundPlay(frames, count);
}

void BrowserAudio::Silence() {
    PageSoundSilence();
}
