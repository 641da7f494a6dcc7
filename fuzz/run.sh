#!/usr/bin/env bash
# Builds the fuzz targets in a clang build folder and runs each in turn for
# a set time, then prints the executions and coverage of each.
#
#   fuzz/run.sh [--smoke] BUILD_DIR SECONDS [TARGET...]
#
# The committed corpus in fuzz/corpus/ is only read: new inputs go to a
# working corpus in BUILD_DIR/fuzz-work/corpus/, which later runs go on from,
# and findings to BUILD_DIR/fuzz-work/findings/. With --smoke the working
# corpus is a fresh one, thrown away afterwards, and the script exits with 77
# (a skipped test) when clang cannot build fuzz targets here.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
smoke=0
if [[ ${1:-} == --smoke ]]; then
    smoke=1
    shift
fi
build=${1:?usage: fuzz/run.sh [--smoke] BUILD_DIR SECONDS [TARGET...]}
seconds=${2:?usage: fuzz/run.sh [--smoke] BUILD_DIR SECONDS [TARGET...]}
shift 2
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(document settings settings_load registry)

# The target's seeds and dictionary; settings_load reads the same files as settings.
inputs_of() { [[ $1 == settings_load ]] && echo settings || echo "$1"; }
# Long enough for a page whose charset is declared near the end of the
# scanned head, and for lines beyond it.
max_len_of() { [[ $1 == document ]] && echo 8192 || echo 4096; }

scratch_base=/tmp
[[ -d /dev/shm && -w /dev/shm ]] && scratch_base=/dev/shm
scratch=$(mktemp -d "$scratch_base/rilo-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export RILO_FUZZ_SCRATCH=$scratch

unusable() {
    echo "fuzz: $1" >&2
    if [[ $smoke -eq 1 ]]; then exit 77; fi
    exit 1
}
command -v clang++ >/dev/null || unusable "clang++ is missing (scripts/install-deps.sh fuzz)"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer,address,undefined -o "$scratch/probe" - 2>/dev/null ||
    unusable "clang++ cannot link libFuzzer (scripts/install-deps.sh fuzz)"

if [[ ! -f $build/build.ninja ]]; then
    CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DRILO_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

work=$build/fuzz-work
mkdir -p "$work/logs"
failed=()
rows=()
for t in "${targets[@]}"; do
    inputs=$(inputs_of "$t")
    corpus=$work/corpus/$t
    [[ $smoke -eq 1 ]] && corpus=$scratch/corpus/$t
    findings=$work/findings/$t
    log=$work/logs/$t.log
    mkdir -p "$corpus" "$findings"
    echo "fuzz: $t for ${seconds}s"
    status=0
    # The smoke test is the same run every time: a fixed seed and number of
    # inputs, so that make test passes or fails on the code, not on chance.
    limits=(-max_total_time="$seconds")
    [[ $smoke -eq 1 ]] && limits+=(-seed=1 -runs=300)
    "$build/fuzz/fuzz_$t" "${limits[@]}" -timeout=30 -max_len="$(max_len_of "$t")" \
        -dict="$here/$inputs.dict" -artifact_prefix="$findings/" -print_final_stats=1 \
        "$corpus" "$here/corpus/$inputs" >"$log" 2>&1 || status=$?

    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
    result=ok
    if [[ $status -ne 0 ]]; then
        result="FAILED ($log)"
        failed+=("$t")
        tail -n 40 "$log" >&2
    fi
    rows+=("$(printf '%-14s %12s %8s %8s %8s %14s  %s' "$t" "${runs:-?}" "${rate:-?}" \
        "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result")")
done

echo
printf '%-14s %12s %8s %8s %8s %14s  %s\n' target executions exec/s cov ft corpus result
printf '%s\n' "${rows[@]}"
[[ ${#failed[@]} -eq 0 ]]
