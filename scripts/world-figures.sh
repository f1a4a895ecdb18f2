#!/usr/bin/env bash
# Runs the world benchmark (bench_world_fps) of a build folder and prints its figures as one
# table: frame time, draw calls and triangles of FreeFlight from its four viewpoints at
# 1280x720, the load to the first world frame (and the headless load less the start-up-only
# scene "Empty"), and peak resident memory. Without a display it runs under a virtual one
# (xvfb-run). Usage: scripts/world-figures.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build/release}
seconds=${2:-4}
bench="$build/bench_world_fps"
[ -x "$bench" ] || { echo "no $bench: build the target bench_world_fps first" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
run=("$bench" --benchmark_min_time="$seconds" --benchmark_format=json --benchmark_out="$out"
     --benchmark_out_format=json)
if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}" >/dev/null
else
    "${run[@]}" >/dev/null
fi
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
jq -r '
  ["figure", "ms", "fps", "cpu ms", "main ms", "draws", "triangles", "MB now", "peak MB"],
  (.benchmarks[] | [
      (.name | sub("/.*"; "") | sub("BM_"; "")) + (if .label then " " + .label else "" end),
      (.real_time | . * 10 | round / 10),
      (if .fps then (.fps | round) else "" end),
      (.cpu_time | . * 10 | round / 10),
      (if .main_ms then (.main_ms | . * 10 | round / 10) else "" end),
      (.draws // ""), (.triangles // ""),
      (if .rss_MB then (.rss_MB | round) else "" end),
      (if .peak_rss_MB then (.peak_rss_MB | round) else "" end)])
  | @tsv' "$out" | column -t -s $'\t'
# The world's own share of the headless load: FreeFlight less the start-up alone.
jq -r '[.benchmarks[] | select(.name | test("^BM_(Empty|FreeFlight)LoadHeadless"))
        | {key: (.name | sub("LoadHeadless.*"; "") | sub("BM_"; "")), value: .real_time}]
       | from_entries
       | if .FreeFlight and .Empty then
           "FreeFlight load headless less Empty: \((.FreeFlight - .Empty) * 10 | round / 10) ms"
         else empty end' "$out"
