// libFuzzer entry: any bytes as an input script. The reader must refuse what it cannot use with
// one line; what it takes drives a few hundred ticks of the game, whose state must stay sound.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "soak/SoakRun.h"

namespace {
constexpr int32_t MostTicks = 300;
constexpr int32_t CheckEvery = 50;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const SoakResult result = PlayScriptText(text, MostTicks, CheckEvery, error);
    if (!error.empty()) {
        if (error.find('\n') != std::string::npos) {
            std::fprintf(stderr, "the refusal is more than one line: %s\n", error.c_str());
            std::abort();
        }
        return 0;
    }
    if (result.FaultTick != 0) {
        std::fprintf(stderr, "the state is broken after tick %d:\n", result.FaultTick);
        for (const std::string& fault : result.Faults)
            std::fprintf(stderr, "  %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
