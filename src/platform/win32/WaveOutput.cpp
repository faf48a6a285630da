/*
 * Queues short blocks of PCM sound on a wave device without callbacks. Open prepares the buffers
 * once, and Play finds a free one by reading the flags the system keeps in its header. The same
 * headers are used again and again until the destructor unprepares them.
 */
#include "platform/win32/WaveOutput.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <algorithm>

// Header holds a pointer into Frames, so a prepared buffer must stay at its address; the array on
// the heap sees to that.
struct WaveOutput::Buffer {
    WAVEHDR Header{};
    std::array<StereoFrame, AudioFramesPerTick> Frames{};
    bool Prepared = false;
};

WaveOutput::WaveOutput() : buffers_(std::make_unique<std::array<Buffer, Buffers>>()) {}

std::unique_ptr<WaveOutput> WaveOutput::Open(std::string& error) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = AudioSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = sizeof(StereoFrame);
    format.nAvgBytesPerSec = AudioSampleRate * sizeof(StereoFrame);
    std::unique_ptr<WaveOutput> out(new WaveOutput());
    HWAVEOUT device = nullptr;
    const MMRESULT opened = waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    if (opened == MMSYSERR_BADDEVICEID || opened == MMSYSERR_NODRIVER) {
        error = "there is no sound device";
        return nullptr;
    }
    if (opened != MMSYSERR_NOERROR) {
        char text[MAXERRORLENGTH] = {};
        if (waveOutGetErrorTextA(opened, text, MAXERRORLENGTH) != MMSYSERR_NOERROR || !text[0])
            error = "the sound device cannot be opened";
        else
            error = text;
        // The system's texts end in a full stop; the line they go into goes on.
        while (!error.empty() && (error.back() == '.' || error.back() == ' '))
            error.pop_back();
        return nullptr;
    }
    out->device_ = device;
    for (Buffer& b : *out->buffers_) {
        b.Header.lpData = reinterpret_cast<LPSTR>(b.Frames.data());
        b.Header.dwBufferLength = sizeof(b.Frames);
        // A buffer that cannot be prepared does not fail Open: Play passes over it and the
        // destructor leaves it alone.
        b.Prepared = waveOutPrepareHeader(device, &b.Header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
    }
    return out;
}

WaveOutput::~WaveOutput() {
    // The reset comes first because a buffer still queued can be neither unprepared nor left
    // behind by the close.
    waveOutReset(device_);
    for (Buffer& b : *buffers_)
        if (b.Prepared)
            waveOutUnprepareHeader(device_, &b.Header, sizeof(WAVEHDR));
    waveOutClose(device_);
}

void WaveOutput::Play(const StereoFrame* frames, int32_t count) {
    for (Buffer& b : *buffers_) {
        // The system sets WHDR_INQUEUE when a buffer is written and clears it once played, so a
        // queued buffer's frames are not overwritten.
        if (!b.Prepared || (b.Header.dwFlags & WHDR_INQUEUE) != 0)
            continue;
        const int32_t n = std::clamp(count, 0, AudioFramesPerTick);
        std::copy(frames, frames + n, b.Frames.begin());
        // Set anew each time, so a short tick does not replay the tail of older frames.
        b.Header.dwBufferLength = static_cast<DWORD>(n * sizeof(StereoFrame));
        waveOutWrite(device_, &b.Header, sizeof(WAVEHDR));
        return;
    }
}

void WaveOutput::Silence() {
    // Every buffer comes back at once, played or not.
    waveOutReset(device_);
}
