#!/usr/bin/env bash
# Builds the input-script fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for a bounded time: tools/fuzz.sh [SECONDS] [JOBS]  (default 600 seconds, 1 job).
# Its corpus grows in build/fuzz/corpus; an input that crashes lands in build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qf_ensure_packages "${qf_packages[@]}" "${qf_fuzz_packages[@]}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target quarkfront-fuzz
seconds="${1:-600}"
jobs="${2:-1}"
# Several jobs write their logs (fuzz-N.log) next to the corpus.
cd build/fuzz
mkdir -p corpus crashes
exec ./quarkfront-fuzz -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" \
    -dict=../../tools/fuzz/script.dict -max_len=4096 -timeout=30 -rss_limit_mb=4096 \
    -artifact_prefix=crashes/ corpus ../../tools/fuzz/seeds
