#!/usr/bin/env bash
# A state struct's field list that leaves out one of its fields, or names one twice, stops the
# build. The field-list test's own file is built as it is, which must build, and then with each
# fault planted in its sample list, which must fail with the guard's message.
#
#   tests/app/field-list-guard.sh COMPILER
set -uo pipefail
cd "$(dirname "$0")/../.."
source tests/checks.sh
compiler=$1

build() {
    "$compiler" -std=c++17 -fsyntax-only -Isrc -Itests "$@" tests/app/StateFieldsTest.cpp 2>&1
}

if out=$(build); then
    pass "the sample list as it is builds"
else
    fail "the sample list as it is builds" "$(echo "$out" | head -3)"
fi
while IFS='|' read -r plant message; do
    if out=$(build "-D$plant"); then
        fail "$plant" "built all the same"
    elif echo "$out" | grep -qE -- "$message"; then
        pass "$plant stops the build: $message"
    else
        fail "$plant" "failed otherwise: $(echo "$out" | grep -m1 error)"
    fi
done <<'PLANTS'
QF_PLANT_A_FIELD_LEFT_OUT|names provided for structured binding|decomposes into
QF_PLANT_A_FIELD_TWICE|a field list names a member twice
PLANTS
checks_done
