#!/usr/bin/env bash
# Builds the benchmarks (Release, in build/release) and runs them all on the offscreen platform:
# the characteristic engine, the report rebuild through the real main window, save and print, the
# person register at 100 / 1 000 / 10 000 entries, idle CPU, start-up, and where the time goes.
# Every case that reports peak memory runs in a process of its own. Prints a Markdown summary.
#
#   scripts/bench.sh [--no-build] [--write-results]
#
#   --no-build        use the benchmarks already built
#   --write-results   also write the summary to bench/RESULTS.md
#
# BUILD_DIR chooses the build directory (default build/release); STARTUP_RUNS the number of
# start-ups per kind (default 15, median reported); IDLE_SECONDS the idle period (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${BUILD_DIR:-build/release}"
startup_runs="${STARTUP_RUNS:-15}"
idle_seconds="${IDLE_SECONDS:-10}"
do_build=1
write_results=0
for arg in "$@"; do
  case "$arg" in
    --no-build) do_build=0 ;;
    --write-results) write_results=1 ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

targets=(bench_engine bench_window bench_startup bench_startup_bare bench_phases bench_list bench_lifechart bench_listwork)
if [[ $do_build == 1 ]]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUMIVA_BENCH=ON >/dev/null
  cmake --build "$build_dir" --target "${targets[@]}" >&2
fi
bin="$build_dir/bench"
for t in "${targets[@]}"; do
  [[ -x "$bin/$t" ]] || { echo "bench.sh: $bin/$t is missing (run without --no-build)" >&2; exit 1; }
done

export QT_QPA_PLATFORM=offscreen
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  cleanup_runtime="$XDG_RUNTIME_DIR"
fi
out="$bin/results"
rm -rf "$out"
mkdir -p "$out"
log="$out/bench.log"
trap '[[ -n "${cleanup_runtime:-}" ]] && rm -rf "$cleanup_runtime"' EXIT

failures=0
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"

# Runs one benchmark process; its result lines go to the table files, everything to the log.
run() {
  local label="$1"
  shift
  echo "-- $label" | tee -a "$log" >&2
  local output
  if ! output="$("$@" 2>>"$log")"; then
    echo "bench.sh: $label failed" | tee -a "$log" >&2
    failures=$((failures + 1))
  fi
  printf '%s\n' "$output" >>"$log"
  printf '%s\n' "$output" | grep '^@' | while IFS= read -r line; do
    local table="${line%% *}"
    printf '%s\n' "${line#* }" >>"$out/${table#@}.rows"
  done || true
}

# --- engine (Google Benchmark) -----------------------------------------------------------------
echo "-- engine" | tee -a "$log" >&2
if "$bin/bench_engine" --benchmark_out="$out/engine.csv" --benchmark_out_format=csv >>"$log" 2>&1; then
  # CSV: name,iterations,real_time,cpu_time,time_unit,...,ns_per_date (last column when present)
  awk -F, 'NR > 1 && $1 ~ /^"?BM_/ {
      name = $1; gsub(/"/, "", name)
      if (name ~ /^BM_CharacteristicOfEveryDate/)
        printf "| whole characteristic (digit profile, text, life graph with date conversion) of every date 01.01.0001–31.12.9999 | %.0f %s per pass, %.0f ns per date |\n", $3, $5, $NF * 1e9
      else
        printf "| %s | %.1f %s |\n", name, $3, $5
    }' "$out/engine.csv" | sed 's/BM_DigitProfile/digit profile of one date/;
                                s/BM_CharacteristicText/characteristic text of one date/;
                                s/BM_LifeNumber/life number of one date text (with its conversion)/' >"$out/engine.rows"
else
  echo "bench.sh: engine failed" | tee -a "$log" >&2
  failures=$((failures + 1))
fi

# --- 1. report rebuild, 2. save and print -------------------------------------------------------
for n in 1 100; do run "rebuild $n" "$bin/bench_window" rebuild "$n"; done
# The first rebuild happens once per process and varies from run to run on a shared machine: three
# processes, the figures of the one with the median first rebuild kept.
rebuild_runs=()
for i in 1 2 3; do
  f="$out/rebuild-1000-$i.out"
  "$bin/bench_window" rebuild 1000 >"$f" 2>>"$log" || true
  rebuild_runs+=("$(awk -F'|' '/^@rebuild/ { print $3 + 0 }' "$f") $f")
done
median_run="$(printf '%s\n' "${rebuild_runs[@]}" | sort -n | sed -n 2p | cut -d' ' -f2)"
run "rebuild 1000 (median of 3 processes)" cat "$median_run"
run "save 100" "$bin/bench_window" save 100
run "save 1000" "$bin/bench_window" save 1000
run "save 10000" "$bin/bench_window" save 10000
run "large 100000" "$bin/bench_window" large 100000
run "print 1000" "$bin/bench_window" print 1000
run "memory 1000" "$bin/bench_window" memory 1000

# --- 3. register scale --------------------------------------------------------------------------
for n in 100 1000 10000; do run "register $n" "$bin/bench_window" register "$n"; done

# --- 4. idle CPU ----------------------------------------------------------------------------------
run "idle, empty list" "$bin/bench_window" idle 0 "$idle_seconds"
run "idle, 1 000 entries" "$bin/bench_window" idle 1000 "$idle_seconds"
run "idle, bare window" "$bin/bench_startup_bare" idle "$idle_seconds"

# --- 5. start-up ----------------------------------------------------------------------------------
now() {
  if [[ -n "${EPOCHREALTIME:-}" ]]; then printf '%s' "$EPOCHREALTIME"; else date +%s.%N; fi
}
startup_once() {  # kind -> "first_ms total_ms main_ms rss_kb"
  local line
  case "$1" in
    real) line="$(NUMIVA_BENCH_T0="$(now)" "$bin/bench_startup" 2>>"$log")" ;;
    bare) line="$(NUMIVA_BENCH_T0="$(now)" "$bin/bench_startup_bare" 2>>"$log")" ;;
    label) line="$(NUMIVA_BENCH_T0="$(now)" "$bin/bench_startup_bare" label 2>>"$log")" ;;
  esac
  echo "$line" >>"$log"
  local parsed
  parsed="$(sed -n 's/.*first_ms=\([0-9.]*\) total_ms=\([0-9.]*\) main_ms=\([0-9.]*\) rss_kb=\([0-9]*\).*/\1 \2 \3 \4/p' <<<"$line")"
  [[ -n "$parsed" ]] || return 1
  echo "$parsed"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan"; exit } if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "-- start-up, $startup_runs runs each" | tee -a "$log" >&2
for kind in real bare label; do startup_once "$kind" >/dev/null || true; done  # warm the file cache
: >"$out/startup.real"; : >"$out/startup.bare"; : >"$out/startup.label"
for ((i = 0; i < startup_runs; i++)); do
  for kind in real bare label; do
    if ! startup_once "$kind" >>"$out/startup.$kind"; then failures=$((failures + 1)); fi
  done
done
declare -A first total main rss lo hi
for kind in real bare label; do
  first[$kind]="$(cut -d' ' -f1 "$out/startup.$kind" | median)"
  total[$kind]="$(cut -d' ' -f2 "$out/startup.$kind" | median)"
  main[$kind]="$(cut -d' ' -f3 "$out/startup.$kind" | median)"
  rss[$kind]="$(cut -d' ' -f4 "$out/startup.$kind" | sort -n | tail -1)"
  lo[$kind]="$(cut -d' ' -f1 "$out/startup.$kind" | sort -n | head -1)"
  hi[$kind]="$(cut -d' ' -f1 "$out/startup.$kind" | sort -n | tail -1)"
done
ratio="$(awk -v a="${first[real]}" -v b="${first[bare]}" 'BEGIN { printf "%.2f", a / b }')"
ratio_window="$(awk -v a="${total[real]}" -v b="${total[bare]}" 'BEGIN { printf "%.2f", a / b }')"
ratio_label="$(awk -v a="${first[real]}" -v b="${first[label]}" 'BEGIN { printf "%.2f", a / b }')"
startup_met="$(awk -v r="$ratio" 'BEGIN { print (r <= 1.5) ? "met" : "**missed**" }')"
{
  printf '| Numiva (runNumiva, no splash pause) | %.1f ms | %.1f–%.1f ms | %.1f ms (%s× the bare window) | %.1f ms | %.1f MB | first frame %s× the bare window (≤ 1.5×: %s) |\n' \
    "${first[real]}" "${lo[real]}" "${hi[real]}" "${total[real]}" "$ratio_window" "${main[real]}" "$(awk -v k="${rss[real]}" 'BEGIN { print k / 1024 }')" "$ratio" "$startup_met"
  printf '| bare QApplication + QMainWindow | %.1f ms | %.1f–%.1f ms | %.1f ms | %.1f ms | %.1f MB | 1.00× |\n' \
    "${first[bare]}" "${lo[bare]}" "${hi[bare]}" "${total[bare]}" "${main[bare]}" "$(awk -v k="${rss[bare]}" 'BEGIN { print k / 1024 }')"
  printf '| bare window with one text label (reference: fonts set up) | %.1f ms | %.1f–%.1f ms | %.1f ms | %.1f ms | %.1f MB | Numiva\x27s first frame is %s× this |\n' \
    "${first[label]}" "${lo[label]}" "${hi[label]}" "${total[label]}" "${main[label]}" "$(awk -v k="${rss[label]}" 'BEGIN { print k / 1024 }')" "$ratio_label"
} >"$out/startup.rows"
printf '| start-up to the first frame (the splash) | ≤ 1.5 × bare window (%.1f ms) | %.1f ms = %s× | %s |\n' \
  "${first[bare]}" "${first[real]}" "$ratio" "$startup_met" >>"$out/goals.rows"

# --- 6. person list files ---------------------------------------------------------------------------
run "open a CSV list of 10 000" "$bin/bench_list" open 10000
run "open a CSV list of 10 000 on the window" "$bin/bench_list" window 10000
run "column inference of a CSV list of 10 000" "$bin/bench_list" infer 10000
run "save a CSV list of 10 000" "$bin/bench_list" save 10000
run "open 1 000 vCards" "$bin/bench_list" vcard 1000
run "open 1 000 vCards with photos" "$bin/bench_list" vcard 1000 photo

# --- 7. working in the list -------------------------------------------------------------------------
run "search keystrokes, 100 000 persons" "$bin/bench_listwork" search 100000
run "sort by name, 100 000 persons" "$bin/bench_listwork" sort 100000
run "tick all, 1 000 persons" "$bin/bench_listwork" tickall 1000
run "undo a deletion, 1 000 ticked" "$bin/bench_listwork" undodelete 1000

# --- where the time goes ------------------------------------------------------------------------
run "start-up phases" "$bin/bench_startup" phases
run "rebuild and save phases" "$bin/bench_phases" 1000
for n in 1000 100000; do run "life chart $n" "$bin/bench_lifechart" "$n"; done

# --- summary --------------------------------------------------------------------------------------
rows() { if [[ -f "$out/$1.rows" ]]; then cat "$out/$1.rows"; else echo "| (no result) |"; fi; }
cpu_model="$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
qt_version="$(qtpaths6 --qt-query QT_VERSION 2>/dev/null || dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)"
summary="$out/RESULTS.md"
{
  echo "# Benchmark results"
  echo
  echo "Measured $(date -u +%Y-%m-%d) with \`scripts/bench.sh\`: Release build, Qt platform \`offscreen\`."
  echo
  echo "| machine | |"
  echo "|---|---|"
  echo "| CPU | ${cpu_model:-unknown} |"
  echo "| cores | $(nproc) |"
  echo "| memory | $(awk '/^MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo) |"
  echo "| Qt | $qt_version |"
  echo "| kernel | $(uname -r) |"
  echo "| load average before the run | $load_before |"
  echo
  echo "## Goals"
  echo
  echo "| figure | goal | measured | |"
  echo "|---|---|---|---|"
  rows goals
  echo
  echo "## 1. Report rebuild through the main window"
  echo
  echo "\`clbPersonsClickCheck\` on the shown window (varied real birth dates 1930–2015). The first"
  echo "rebuild builds the whole report with every person ticked; then each click unticks or ticks one"
  echo "person in the middle with all the others ticked, which updates that person alone. \"Repaint\""
  echo "adds handling the pending events afterwards (the window redrawn). One process per size; peak"
  echo "memory is the process's ru_maxrss."
  echo
  echo "| ticked | first rebuild, whole report (rebuild + repaint) | one click, median | one click + repaint, median | slowest | goal | peak memory |"
  echo "|---|---|---|---|---|---|---|"
  rows rebuild
  echo
  echo "## 2. Save and print"
  echo
  echo "Save through \`aSaveToFileExecute\` (save dialog answered in advance), print through"
  echo "\`aPrintInformationExecute\` with the print dialog choosing a PDF file. \"Extra memory\" is the"
  echo "peak during the command above the resident size before it."
  echo
  echo "| ticked | command | time | file | per person | extra memory | process peak | goal |"
  echo "|---|---|---|---|---|---|---|---|"
  rows save
  echo
  echo "Large lists (\`bench_window large\`): every person of the list ticked at once («Отметить все»:"
  echo "one rebuild behind «Построение отчёта...»), then ten clicks that untick or tick one person in"
  echo "the middle, then the close box pressed during a rebuild. \"Longest stall\" is the longest time"
  echo "between two turns of the event loop while everyone was ticked (a 10 ms timer)."
  echo
  echo "| persons | tick all | longest stall | one click, median | slowest click | close box to closed | peak memory |"
  echo "|---|---|---|---|---|---|---|"
  rows large
  echo
  echo "What the process keeps (\`bench_window memory 1000\`): the resident size after 10 and after 1 000"
  echo "add/delete cycles through the window (two persons stay ticked, a new one comes ticked and is"
  echo "deleted), then with 1 000 persons ticked before a save, at the peak, after the save and after"
  echo "clearing the list."
  echo
  echo "| cycles | resident after 10 | resident after all | growth per cycle |"
  echo "|---|---|---|---|"
  rows cycles
  echo
  echo "| ticked | before the save | process peak | after the save | after clearing |"
  echo "|---|---|---|---|---|"
  rows memory
  echo
  echo "## 3. Person register and window at scale"
  echo
  echo "Adding as the Add button does after its dialog (append, tick the entry found by name, rebuild),"
  echo "then unticking all but the first three, so every rebuild has at most four persons. The register"
  echo "part is append + name search + tick; repaint is the event handling after each add."
  echo "Beyond 1 000 entries every tenth add and the first and last 100 rebuild; the whole is then the"
  echo "per-add parts summed (est.)."
  echo
  echo "| entries | whole | per add | per add, first 100 | per add, last 100 | register part | rebuild | repaint |"
  echo "|---|---|---|---|---|---|---|---|"
  rows register-add
  echo
  echo "One \`TimerTimer\` step with an entry selected; delete = \`btDelClick\` on a middle entry, question"
  echo "answered Yes (the window rebuilds the report after a delete); clear = \`aClearInformationExecute\`."
  echo
  echo "| entries | timer step, none ticked (full scan) | timer step, first ticked | delete one | clear |"
  echo "|---|---|---|---|---|"
  rows register-ops
  echo
  echo "Resident memory before and after filling the list (at 100 entries the per-entry figure is mostly"
  echo "the heap's growth step):"
  echo
  echo "| entries | resident, empty window | resident, list filled | per entry | after clear | process peak |"
  echo "|---|---|---|---|---|---|"
  rows register-mem
  echo
  echo "## 4. Idle CPU"
  echo
  echo "The event loop left alone for ${idle_seconds} s with the 50 ms timer running; process CPU time"
  echo "(CLOCK_PROCESS_CPUTIME_ID) over wall time."
  echo
  echo "| window | period | timer ticks | one timer step | CPU time | CPU, % of one core | goal |"
  echo "|---|---|---|---|---|---|---|"
  rows idle
  echo
  echo "## 5. Start-up"
  echo
  echo "From the launcher's clock reading just before the process starts to the first frame (the first"
  echo "expose of any window: Numiva's splash) and to the first expose of the main window, then quit;"
  echo "${startup_runs} runs of each, one process per run, median. The real start-up runs with no splash"
  echo "pause (the 1 s pause left out); the main window comes after the splash, as it must."
  echo
  echo "| start-up | first frame, median | range | main window, median | from main() to the main window | peak memory | compared |"
  echo "|---|---|---|---|---|---|---|"
  rows startup
  echo
  echo "## 6. Person list files"
  echo
  echo "A list file from the file's bytes to the persons to add (every name cleaned and checked,"
  echo "every date accepted), and a list's CSV made and written; median of 9 runs after a warm-up."
  echo "Peak memory is the process's ru_maxrss."
  echo
  echo "| case | persons or cards | file | median | range | process peak | goal |"
  echo "|---|---|---|---|---|---|---|"
  rows list
  echo
  echo "## 7. Working in the list"
  echo
  echo "On the shown main window, each to the repaint: a keystroke in the search field (a name typed"
  echo "and erased letter by letter), «Упорядочить по имени», «Отметить все» with its rebuild, the undo"
  echo "of a deletion with its rebuild."
  echo
  echo "| case | persons | median | range | process peak | goal |"
  echo "|---|---|---|---|---|---|"
  rows listwork
  echo
  echo "## Characteristic engine"
  echo
  echo "| benchmark | time |"
  echo "|---|---|"
  rows engine
  echo
  echo "## Where the time goes"
  echo
  echo "Start-up steps in their order, timed one by one (one run):"
  echo
  echo "| step | time |"
  echo "|---|---|"
  rows startup-phases
  echo
  echo "The parts of a 1 000-person rebuild with the window's own charts and documents, each next to"
  echo "the same work done a cheaper way:"
  echo
  echo "| part | persons | time | per person | note |"
  echo "|---|---|---|---|---|"
  rows phases
  echo
  echo "Report pictures as the RTF writer embeds them: Windows metafiles (hex in the file), with the"
  echo "bars' and the background's gradients as stretched bitmaps (written) or as bands of solid colour"
  echo "(both with steps of at most 4 levels per channel at screen size):"
  echo
  echo "| picture | gradients | make | metafile | in the RTF (hex) | note |"
  echo "|---|---|---|---|---|---|"
  rows rtf-picture
  echo
  echo "## 7. The life chart with many persons"
  echo
  echo "\`bench_lifechart\`: the chart alone, 1 000 × 400 pixels, every person's two lines inserted in one"
  echo "run (more than 4 000 lines are painted into one image instead of one graph each); the first"
  echo "drawing, a drawing with nothing changed, the drawing after one wheel notch, the report's"
  echo "picture, the spoken text (500 persons, the rest counted), the run removed; memory is the"
  echo "resident size the lines added."
  echo
  echo "| persons | insert | first drawing | again | after a wheel notch | picture | spoken text | remove | memory |"
  echo "|---|---|---|---|---|---|---|---|---|"
  rows lifechart
} >"$summary"

cat "$summary"
echo
echo "Log: $log"
if [[ $write_results == 1 ]]; then
  cp "$summary" bench/RESULTS.md
  echo "Written: bench/RESULTS.md"
fi
if [[ $failures -gt 0 ]]; then
  echo "bench.sh: $failures benchmark(s) failed; see $log" >&2
  exit 1
fi
