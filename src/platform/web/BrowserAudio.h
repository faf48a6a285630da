// The page's sound: each tick's frames handed to the page's Web Audio (index.html), which the
// first click starts, as browsers require; until then, or in a browser without it, they go
// nowhere and the page says so.
#pragma once

#include <cstdint>

#include "seam/AudioOutput.h"

class BrowserAudio final : public AudioOutput {
  public:
    void Play(const StereoFrame* frames, int32_t count) override;
    void Silence() override;
};
