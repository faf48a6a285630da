#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes complaints of its own to standard error when it finds no device, around the one
// line that says the game plays on silent; where SDL would load it, they are silenced. The
// library stays loaded, as SDL uses it after.
void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (alsa == nullptr)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr)
        set(IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    SDL_AudioSpec want{};
    want.freq = AudioSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Fill;
    want.userdata = audio.get();
    SDL_AudioSpec have{};
    // SDL converts to whatever the device wants: the callback always sees this format.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(const StereoFrame* frames, int32_t count) {
    queue_.Put(frames, count, MostQueued);
}

void SdlAudio::Silence() {
    queue_.Flush();
}

// On SDL's audio thread: the frames queued, and silence where there are none. After running
// dry it waits for a little to be queued again, so that a late tick is one gap, not many.
void SdlAudio::Fill(void* self, uint8_t* stream, int bytes) {
    SdlAudio& audio = *static_cast<SdlAudio*>(self);
    const int32_t frames = bytes / static_cast<int32_t>(sizeof(StereoFrame));
    auto* out = reinterpret_cast<StereoFrame*>(stream);  // interleaved left, right: the layout
    int32_t taken = 0;
    if (!audio.playing_ && audio.queue_.Queued() >= StartAfter)
        audio.playing_ = true;
    if (audio.playing_)
        taken = audio.queue_.Take(out, frames);
    if (taken < frames) {
        std::memset(stream + sizeof(StereoFrame) * static_cast<size_t>(taken), 0,
                    sizeof(StereoFrame) * static_cast<size_t>(frames - taken));
        audio.playing_ = false;
    }
}
