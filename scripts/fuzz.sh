#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build/fuzz and runs each of them for a bounded time from its seed corpus. Fails on any finding.
#
#   scripts/fuzz.sh [seconds-per-target]      (default 45; a longer run: scripts/fuzz.sh 3600)
#
# The corpus grows in a scratch folder under build/fuzz, so the repository stays clean; a finding
# leaves its input there (crash-*, timeout-*, leak-* ...) and the command to replay it is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-45}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2
  exit 2
fi

build=build/fuzz
targets=(datetext engine rtfwriter versionrecord csvreader vcardreader)
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"

export CC=clang CXX=clang++
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DNUMIVA_FUZZ=ON -DNUMIVA_BENCH=OFF -DBUILD_TESTING=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

work="$PWD/$build/fuzz-work"
failed=()
for name in "${targets[@]}"; do
  target="fuzz_$name"
  dir="$work/$name"
  rm -rf "$dir"
  mkdir -p "$dir/corpus"
  if [[ -d "tests/fuzz/corpus/$name" ]]; then
    cp tests/fuzz/corpus/"$name"/* "$dir/corpus/"
  fi
  if [[ -d "$build/tests/fuzz/seeds/$name" ]]; then
    cp "$build"/tests/fuzz/seeds/"$name"/* "$dir/corpus/"
  fi
  options=(-seed=1 "-max_total_time=$seconds" -timeout=10 -print_final_stats=1 "-artifact_prefix=$dir/")
  if [[ "$name" == rtfwriter ]]; then
    options+=(-max_len=512)  # every input starts an unrtf process: small inputs
  fi
  echo "== $target: ${seconds}s =="
  binary="$PWD/$build/tests/fuzz/$target"
  if ! (cd "$dir" && "$binary" "${options[@]}" corpus) >"$dir/log" 2>&1; then
    failed+=("$target")
    tail -n 60 "$dir/log"
    for artifact in "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* "$dir"/slow-unit-*; do
      [[ -e "$artifact" ]] && echo "finding: $artifact (replay: $build/tests/fuzz/$target $artifact)"
    done
  else
    grep -E '^(stat::|#[0-9]+ +DONE)' "$dir/log" || true
  fi
done

if ((${#failed[@]})); then
  echo "fuzzing found problems in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing: no findings"
