#!/usr/bin/env bash
# Measures the editor's hot paths beside a standard tool doing the same work
# on the same file in the same run, and prints one table of the figures and
# their ratios.
#
# Usage: bench/compare.sh [BUILD_DIR]        (default: build/ at the top)
#
# The build folder must already hold the editor and the benchmark programs;
# this script builds nothing. The documents (bench/gen_docs.pl, 50 MB each)
# are generated once into $RILO_BENCH_CACHE (default
# ~/.cache/rilo-html/bench) and reused while the generator is unchanged.
# The programs' own output and JSON figures stay in that folder's last-run/.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$bench_dir")
build=$(realpath -m "${1:-$root/build}")
cache=${RILO_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rilo-html/bench}
programs=(bench_documents bench_detection bench_editbox bench_search bench_typing bench_wrap
  bench_colouring bench_tabs bench_regex_search bench_recovery)
opens=3 # runs of each program opening the file in a real window; the median counts
hand_overs=5 # second starts handed to the running window; the median counts
# The minified pages (one line, MB) timed in a real window, once each: a run
# on the 50 MB page takes minutes with either program.
long_line_mb=${RILO_LONG_LINE_MB:-2 10 50}

say() { printf '%s\n' "$*" >&2; }

require_build() {
  local missing=() p
  [[ -x $build/rilo-html ]] || missing+=("$build/rilo-html")
  for p in "${programs[@]}"; do
    [[ -x $build/bench/$p ]] || missing+=("$build/bench/$p")
  done
  ((${#missing[@]} == 0)) && return
  say "Not built: ${missing[*]}"
  say "Build first (Google Benchmark must be installed: bash scripts/install-deps.sh):"
  say "  cmake -S $root -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build $build"
  exit 2
}

# Geany is the editor that opening a file in the real window is set beside.
install_geany() {
  command -v geany >/dev/null && return
  say "Installing geany"
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends geany >&2
}

require_tools() {
  local t
  for t in perl iconv sed grep wc awk Xvfb xdotool xdpyinfo; do
    command -v "$t" >/dev/null && continue
    say "Missing $t: run bash scripts/install-deps.sh"
    exit 2
  done
  install_geany
}

# Sets docs to the folder of the generated documents, generating them first
# when the generator has changed or they were never made.
prepare_documents() {
  local key
  key=$(sha1sum "$bench_dir/gen_docs.pl" | cut -c1-12)
  docs=$cache/docs-$key
  if [[ -f $docs/.complete ]]; then
    say "Documents: reusing $docs"
    return
  fi
  say "Documents: generating into $docs"
  rm -rf "$docs.partial"
  mkdir -p "$docs.partial"
  perl "$bench_dir/gen_docs.pl" "$docs.partial"
  touch "$docs.partial/.complete"
  rm -rf "$docs"
  mv "$docs.partial" "$docs"
}

# Runs one benchmark program on the documents; its figures go to NAME.json.
# Usage: run_program PROGRAM FILTER [NAME [FLAGS...]]; NAME (default PROGRAM)
# names the output files, FLAGS go to the program as they are.
run_program() {
  local program=$1 filter=$2 name=${3:-$1}
  shift $(($# < 3 ? $# : 3))
  say "Running $program ($name)"
  if ! RILO_BENCH_DOCS=$docs QT_QPA_PLATFORM=offscreen "$build/bench/$program" \
    --benchmark_filter="$filter" --benchmark_color=false \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" \
    >"$out/$name.log" 2>&1; then
    say "  $program failed: see $out/$name.log"
  fi
}

# Opens the file in the editor and in Geany, in turns, each under its own
# X server; one "seconds peak_kib" line a run in open-rilo.txt, open-geany.txt.
time_opening() {
  local file=$docs/html-utf8.html i program
  : >"$out/open-rilo.txt"
  : >"$out/open-geany.txt"
  for i in $(seq "$opens"); do
    for program in rilo geany; do
      say "Opening the file in a real window: $program, run $i of $opens"
      RILO_BIN=$build/rilo-html "$bench_dir/open_window.sh" "$program" "$file" \
        >>"$out/open-$program.txt" 2>>"$out/open-$program.log" ||
        say "  $program did not open the file: see $out/open-$program.log"
    done
  done
}

# Opens the file in the editor once more and switches the wrap mode on and
# back off; "open_kib toggled_kib back_kib" in wrap-memory.txt.
measure_wrap_memory() {
  say "Resident memory across the wrap toggle in a real window"
  RILO_BIN=$build/rilo-html "$bench_dir/open_window.sh" rilo "$docs/html-utf8.html" toggle \
    >"$out/wrap-memory.txt" 2>"$out/wrap-memory.log" ||
    say "  the wrap toggle was not measured: see $out/wrap-memory.log"
}

# A minified page in the editor and in Geany, in turns: open, End, a key, the
# text copied back ("open total longest_round" in long-<program>-<MB>.txt);
# then the editor with the wrap mode switched on (long-wrap-10.txt) and the
# search dialogs after select all on html-utf8.html (dialog-find.txt,
# dialog-replace.txt).
time_long_lines() {
  local mb program mode
  for mb in $long_line_mb; do
    for program in rilo geany; do
      say "A ${mb} MB minified page in a real window: $program"
      RILO_BIN=$build/rilo-html timeout 1200 "$bench_dir/long_line.sh" "$program" \
        "$docs/oneline-${mb}mb.html" >"$out/long-$program-$mb.txt" 2>"$out/long-$program-$mb.log" ||
        say "  $program did not finish: see $out/long-$program-$mb.log"
    done
  done
  say "The wrap mode switched on over the 10 MB minified page"
  RILO_BIN=$build/rilo-html timeout 1200 "$bench_dir/long_line.sh" rilo "$docs/oneline-10mb.html" wrap \
    >"$out/long-wrap-10.txt" 2>"$out/long-wrap-10.log" ||
    say "  the editor did not finish: see $out/long-wrap-10.log"
  # The same on the small sample page: what the tools take to type and read
  # the key back (xdotool, xclip), which the 100 ms of the target excludes.
  for mode in find replace; do
    say "Select all of html-utf8.html, then the $mode dialog"
    RILO_BIN=$build/rilo-html timeout 600 "$bench_dir/long_line.sh" rilo "$docs/html-utf8.html" "$mode" \
      >"$out/dialog-$mode.txt" 2>"$out/dialog-$mode.log" ||
      say "  the dialog was not measured: see $out/dialog-$mode.log"
    RILO_BIN=$build/rilo-html timeout 600 "$bench_dir/long_line.sh" rilo \
      "$root/docs/screenshot-sample.html" "$mode" >"$out/dialog-$mode-small.txt" \
      2>"$out/dialog-$mode-small.log" ||
      say "  the dialog was not measured: see $out/dialog-$mode-small.log"
  done
}

# A second start with a file while the program runs, until the running
# window shows it, in the editor and in Geany; one line of seconds a run in
# hand-over-rilo.txt, hand-over-geany.txt.
time_hand_over() {
  local program
  for program in rilo geany; do
    say "A second start with a file, handed to the running window: $program"
    RILO_BIN=$build/rilo-html timeout 300 "$bench_dir/hand_over.sh" "$program" "$hand_overs" \
      >"$out/hand-over-$program.txt" 2>"$out/hand-over-$program.log" ||
      say "  $program did not finish: see $out/hand-over-$program.log"
  done
}

describe_run() {
  local commit changes=""
  commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
  [[ -n $(GIT_OPTIONAL_LOCKS=0 git -C "$root" status --porcelain --untracked-files=no \
    2>/dev/null) ]] && changes=", with local changes"
  echo "Run of $(date '+%Y-%m-%d %H:%M') on commit $commit$changes, build $build"
  echo "Machine: $(nproc) cores ($(lscpu | sed -n 's/^Model name: *//p')), $(awk \
    '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory;\
 locale ${LC_ALL:-${LANG:-C}}${GLIBC_TUNABLES:+; GLIBC_TUNABLES=$GLIBC_TUNABLES}"
  echo "Documents: $docs ($(du -sh "$docs" | cut -f1),\
 $(find "$docs" -type f ! -name .complete | wc -l) files)"
  echo
}

# The table, from the programs' JSON figures and the window timings.
print_table() {
  LONG_LINE_MB=$long_line_mb perl -MJSON::PP -MScalar::Util=looks_like_number - "$out" <<'PERL'
use strict;
use warnings;
use utf8;
binmode(STDOUT, ':encoding(UTF-8)');
my $out = shift;

my %unit = (ns => 1e-9, us => 1e-6, ms => 1e-3, s => 1);
my (%seconds, %counters);
for my $file (glob("$out/*.json")) {
    open(my $fh, '<', $file) or next;
    # A run of its own keeps its figures apart: "line-ends:BM_…".
    (my $prefix = $file) =~ s{.*/|\.json$}{}g;
    $prefix = $prefix =~ /^bench_/ ? '' : "$prefix:";
    # The spread of a counter that never varies comes out as a bare NaN.
    (my $text = do { local $/; <$fh> }) =~ s/(?<=[:\s])-?(?:nan|inf)(?=\s*[,}\]])/null/gi;
    my $json = eval { decode_json($text) } or next;
    for my $b (@{ $json->{benchmarks} }) {
        (my $name = $b->{name}) =~ s{/(iterations:\d+|manual_time)}{}g;
        $name = "$prefix$name";
        $seconds{$name} = $b->{real_time} * $unit{ $b->{time_unit} };
        $counters{$name} = $b;
    }
}

sub median {
    my @v = sort { $a <=> $b } @_;
    return @v ? $v[$#v / 2] : undef;
}
my %open;
for my $program (qw(rilo geany)) {
    my (@s, @kib);
    if (open(my $fh, '<', "$out/open-$program.txt")) {
        while (<$fh>) { my ($t, $k) = split; push @s, $t; push @kib, $k; }
    }
    $open{$program} = { seconds => median(@s), kib => median(@kib), runs => scalar @s };
}

sub time_text {
    my ($s) = @_;
    return 'n/a' unless defined $s;
    return sprintf('%.2f s', $s) if $s >= 1;
    return sprintf('%.0f ms', $s * 1e3) if $s >= 0.1;
    return sprintf('%.1f ms', $s * 1e3) if $s >= 1e-3;
    return sprintf('%.1f µs', $s * 1e6);
}
sub memory_text { defined $_[0] ? sprintf('%.0f MiB', $_[0] / 1024) : 'n/a' }

my %hand_over;
for my $program (qw(rilo geany)) {
    my @s;
    if (open(my $fh, '<', "$out/hand-over-$program.txt")) {
        while (<$fh>) { push @s, $1 if /^([\d.]+)$/; }
    }
    $hand_over{$program} = { seconds => median(@s), runs => scalar @s };
}

my %resident;
if (open(my $fh, '<', "$out/wrap-memory.txt")) {
    @resident{qw(open toggled back)} = split(' ', <$fh> // '');
}

my $open_s = $open{rilo}{seconds};
my @rows = (
    ['Open html-cp932.html into the box', 'BM_OpenIntoRealBox/cp932:1',
        'iconv -f CP932 -t UTF-8', 'BM_IconvRead/cp932:1', 1.0],
    ['Open html-utf8.html into the box', 'BM_OpenIntoRealBox/cp932:0',
        'iconv -f UTF-8 -t UTF-16LE', 'BM_IconvRead/cp932:0', 1.0],
    ['Save the box\'s text in CP932', 'BM_SaveFromRealBox/cp932:1',
        'iconv -f UTF-8 -t CP932', 'BM_IconvWrite/cp932:1', 1.0],
    ['Save the box\'s text in UTF-8', 'BM_SaveFromRealBox/cp932:0',
        'iconv -f UTF-16LE -t UTF-8', 'BM_IconvWrite/cp932:0', 1.0],
    ['Open html-utf8.html with LF line ends into the box (median of 7)',
        'line-ends:BM_OpenLfIntoRealBox_median',
        'the same with CR LF', 'line-ends:BM_OpenIntoRealBox/cp932:0_median', 1.05],
    ['Save the box\'s text with LF line ends in UTF-8 (median of 7)',
        'line-ends:BM_SaveLfFromRealBox_median',
        'the same with CR LF', 'line-ends:BM_SaveFromRealBox/cp932:0_median', 1.05],
    ['Replace all "needle" → "thread" (html-utf8.html)', 'BM_ReplaceAll/che:0',
        "sed 's/needle/thread/g'", 'BM_SedReplaceAll', 1.0],
    ['Line-break pass (html-ascii.html)', 'BM_LineBreakTags',
        "LC_ALL=C sed '/>\\r\$/!s/\\r\$/<br>\\r/'", 'BM_SedLineBreakTags', 1.0],
    ['Ctrl+N through every "needle" (html-utf8.html)', 'BM_CtrlNSteps/che:0',
        'grep -o needle FILE \\| wc -l', 'BM_GrepEveryMatch', 1.0],
    ['Replace all, expression <p>(.*?)</p> → <div>$1</div> (html-utf8.html)', 'BM_RegexReplaceAll',
        "sed -E 's#<p>([^<]*)</p>#<div>\\1</div>#g'", 'BM_SedRegexReplaceAll', 1.0],
    ['Find in files, class="(note|warn)", 10,000 files, 500 MB', 'BM_FindInFiles',
        'grep -rnE', 'BM_GrepFindInFiles', 1.0],
    ['Replace in files, the same, on a copy of the tree', 'BM_ReplaceInFiles',
        'grep -rlE \\| xargs sed -i -E', 'BM_SedReplaceInFiles', 1.0],
    ['Typed "<" with completion, 50 MB document (mean of 2000 keys)',
        'BM_TypedKeyWithCompletion/52428800',
        'the same, 1 KB document', 'BM_TypedKeyWithCompletion/1024', 1.5],
    ['The first typed "<" after the text went in, 50 MB',
        ['BM_TypedKeyWithCompletion/52428800', 'first_key_us', 1e-6],
        # The key also brings Scintilla's line starts after the caret up to
        # date, a pass of its own; a second move of the text (style bytes, a
        # buffer with no room to grow) goes past twice the move.
        'moving the text after the caret once (memmove)',
        ['BM_TypedKeyWithCompletion/52428800', 'gap_move_us', 1e-6], 2.0],
    ['Open html-utf8.html in the real window: time', $open_s,
        'Geany opening it', $open{geany}{seconds}, 1.0],
    ['Open html-utf8.html in the real window: peak memory', $open{rilo}{kib},
        'Geany opening it', $open{geany}{kib}, 1.0, \&memory_text],
    ['Wrap toggle in the real window: resident memory after it', $resident{toggled},
        'after opening html-utf8.html', $resident{open}, 1.2, \&memory_text],
    ['The wrap toggle back: resident memory after it', $resident{back},
        'after opening html-utf8.html', $resident{open}, 1.2, \&memory_text],
    ['Wrap toggle on the 50 MB document', 'BM_WrapToggle',
        'opening it in the real window', $open_s, 1.0],
    ['Ctrl+End in the wrapped box right after', 'BM_WrappedCtrlEnd',
        'opening it in the real window', $open_s, 1.0],
    ['Colouring and line numbers on: html-utf8.html into the box, shown (median of 5)',
        'colouring-open:BM_ColouredOpen_median',
        'the same with both off', 'colouring-open:BM_PlainOpen_median', 1.5],
    ['Colouring and line numbers on: Ctrl+End right after, shown', 'BM_ColouredCtrlEnd',
        'opening it in the real window', $open_s, 1.0],
    ['Colouring and line numbers on: typed "<" with completion, 50 MB, shown',
        'BM_ColouredTypedKey/52428800',
        'the same, 1 KB document', 'BM_ColouredTypedKey/1024', 1.5],
);

push @rows, ['A second start with a file, until the running window shows it (median of 5)',
    $hand_over{rilo}{seconds}, 'the bound', 0.3, 1.0];

# The minified pages: one line "open total longest_round" a file.
sub long_line {
    my ($name) = @_;
    open(my $fh, '<', "$out/$name.txt") or return {};
    my ($open, $total, $round) = split(' ', <$fh> // '');
    return { open => $open, total => $total, round => defined $round && $round >= 0 ? $round / 1e3 : undef };
}
for my $mb (split ' ', $ENV{LONG_LINE_MB} // '') {
    my ($ours, $theirs) = (long_line("long-rilo-$mb"), long_line("long-geany-$mb"));
    push @rows, ["${mb} MB minified page in the real window: open, End, a key, copied back",
        $ours->{total}, 'Geany doing the same', $theirs->{total}, 1.0];
    push @rows, ["the longest event-loop round meanwhile, ${mb} MB", $ours->{round},
        'the bound', 0.1, 1.0] if $mb == 10;
}
my $wrap = long_line('long-wrap-10');
push @rows, ['Wrap on over the 10 MB minified page, Ctrl+End, a key, copied back: the longest round',
    $wrap->{round}, 'the bound', 0.1, 1.0];
for my $mode (qw(find replace)) {
    my ($d, $small) = (long_line("dialog-$mode"), long_line("dialog-$mode-small"));
    my $title = $mode eq 'find' ? '検索' : '置換';
    push @rows, ["Select all of html-utf8.html, $title: a key in its box, read back (real window)",
        $d->{total}, 'the same on the small sample page, and 100 ms',
        defined $small->{total} ? $small->{total} + 0.1 : undef, 1.0];
    push @rows, ["  the same: the longest event-loop round from the title on", $d->{round},
        'the bound', 0.1, 1.0];
}
push @rows,
    ['Select all of html-utf8.html, 検索, a key in its box (offscreen, with the repaint)',
        'BM_SearchDialogAfterSelectAll/0', 'the bound', 0.1, 1.0],
    ['A key on a 1 MB line (with the repaint)', 'BM_TypedKeyOnLongLine/1048576/1',
        'a key on a short line of it', 'BM_TypedKeyOnLongLine/1048576/0', 2.0],
    ['A key on a 10 MB line (with the repaint)', 'BM_TypedKeyOnLongLine/10485760/1',
        'a key on a short line of it', 'BM_TypedKeyOnLongLine/10485760/0', 2.0],
    ['A key on the line above a 10 MB line on the screen', 'BM_TypedKeyOnLongLine/10485760/2',
        'a key on a short line of it', 'BM_TypedKeyOnLongLine/10485760/0', 2.0],
    ['A key and Backspace in the middle of 50 MB, a screen reader listening (mean)',
        'BM_TypedKey/size:52428800/a11y:1',
        # About 10 µs a key here (offscreen, no repaint): a difference of a
        # microsecond or two is noise.
        'the same with none', 'BM_TypedKey/size:52428800/a11y:0', 1.25],
    ['Choosing the other of two 50 MB documents, drawn', 'BM_SwitchBetweenLargeDocuments',
        'the bound', 0.02, 1.0],
    ['Twenty 1 MB documents opened: memory added to the window with one',
        ['BM_TwentySmallDocuments', 'added_kib', 1], '1.3 times their text',
        ['BM_TwentySmallDocuments', 'allowed_kib', 1], 1.0, \&memory_text];

# Recovery files: the keys with and without them come one after the other in
# one loop, so that the machine's other work weighs on both alike.
push @rows,
    ['A key in the middle of 50 MB with recovery files on (median of 5000)',
        ['BM_KeyIn50MB', 'on_median_us', 1e-6],
        'the same key with them off', ['BM_KeyIn50MB', 'off_median_us', 1e-6], 1.1],
    ['The longest event-loop round while a 50 MB recovery file is written',
        ['BM_LongestRoundWhileWriting50MB', 'longest_round_ms', 1e-3], 'the bound', 0.05, 1.0];

# A figure: a number as it is, a benchmark's time by its name, or one of its
# counters as [name, counter, scale].
sub figure {
    my ($v) = @_;
    return $v if !defined $v || looks_like_number($v);
    return $seconds{$v} unless ref $v;
    my ($name, $counter, $scale) = @$v;
    my $b = $counters{$name};
    return $b && defined $b->{$counter} ? $b->{$counter} * $scale : undef;
}

print "| hot path | editor | standard tool | tool's time | ratio | target |\n";
print "| --- | ---: | --- | ---: | ---: | --- |\n";
my $missed = 0;
for my $row (@rows) {
    my ($path, $ours, $tool, $theirs, $target, $format) = @$row;
    $format //= \&time_text;
    my ($a, $b) = (figure($ours), figure($theirs));
    my $ratio = defined $a && defined $b && $b > 0 ? $a / $b : undef;
    my $mark = !defined $ratio ? 'not measured' : $ratio <= $target ? 'met' : 'missed';
    $missed++ if $mark ne 'met';
    printf "| %s | %s | %s | %s | %s | ≤ %s: %s |\n", $path, $format->($a), $tool, $format->($b),
        defined $ratio ? sprintf('%.3g', $ratio) : 'n/a', sprintf('%.2f', $target) =~ s/0$//r, $mark;
}

my $c = sub { my ($name, $key) = @_; $counters{$name} ? $counters{$name}{$key} : 'n/a' };
my $bg = $counters{'BM_BackgroundWrap'};
print "\n";
printf "Matches replaced: %s; Ctrl+N steps: %s. Typed key on %s and %s code units.\n",
    $c->('BM_ReplaceAll/che:0', 'matches'), $c->('BM_CtrlNSteps/che:0', 'steps'),
    $c->('BM_TypedKeyWithCompletion/52428800', 'size'),
    $c->('BM_TypedKeyWithCompletion/1024', 'size');
my $vs = sub {
    my ($ours, $theirs) = @_;
    my ($a, $b) = ($seconds{$ours}, $seconds{$theirs});
    return 'n/a' unless defined $a && defined $b && $b > 0;
    return sprintf('%s (%.3g of the tool\'s time)', time_text($a), $a / $b);
};
printf "Ignoring case (the dialog's other compare mode; not a row of the table): replace all %s, "
    . "Ctrl+N %s.\n",
    $vs->('BM_ReplaceAll/che:1', 'BM_SedReplaceAll'), $vs->('BM_CtrlNSteps/che:1', 'BM_GrepEveryMatch');
print "The real window opens html-utf8.html with colouring on, as it starts by default. Pages over "
    . "4 Mi characters are shown in one colour, and held without style bytes; the rows with "
    . "colouring on say so (coloured: 0).\n";
printf "The HTML lexer run over all of a 50 MB page all the same (nothing kept), Ctrl+End right "
    . "after it went in: %s.\n",
    time_text($seconds{'BM_ForcedColouringCtrlEnd'});
printf "Coloured in the rows: open %s, Ctrl+End %s, typed key 50 MB %s, 1 KB %s.\n",
    map { $c->($_, 'coloured') } 'colouring-open:BM_ColouredOpen_median', 'BM_ColouredCtrlEnd',
    'BM_ColouredTypedKey/52428800', 'BM_ColouredTypedKey/1024';
printf "Window opening: median of %d runs (editor), %d runs (Geany). Resident memory across the "
    . "wrap toggle: one run, each figure read once the editor had been idle for half a second.\n",
    $open{rilo}{runs}, $open{geany}{runs};
printf "After the wrap toggle the box wraps the rest in the background: %s in all, "
    . "the longest event-loop round %.0f ms (%s lines, %s display lines).\n",
    time_text($seconds{'BM_BackgroundWrap'}), $bg->{longest_round_ms}, $bg->{lines},
    $bg->{display_lines} if $bg;
printf "A second start with a file: median of %d runs; Geany handing a file to its running "
    . "window the same way: %s (median of %d runs).\n",
    $hand_over{rilo}{runs}, time_text($hand_over{geany}{seconds}), $hand_over{geany}{runs};
printf "%d of %d targets missed or not measured.\n", $missed, scalar @rows;

my $t = sub { time_text($seconds{ $_[0] }) };
print "\nWhere the time goes, from the same run:\n";
printf "- Open: decoding %s (CP932 to UTF-8) and %s (UTF-8, checked and kept), "
    . "the box taking the UTF-8 text %s.\n",
    $t->('BM_Decode/cp932:1'), $t->('BM_Decode/cp932:0'), $t->('BM_SetUtf8/52428800');
printf "- Save: encoding in CP932 %s; a UTF-8 document is written from the box's bytes as they "
    . "stand; the rest is writing the file.\n",
    $t->('BM_EncodeDocument');
printf "- CP932 twins in the forms Windows does not write: decoding a page full of them %s, "
    . "the CP932 page with one at its end %s; encoding the page full of them %s.\n",
    $t->('BM_DecodeTwins/twins:0'), $t->('BM_DecodeTwins/twins:1'), $t->('BM_EncodeTwins');
printf "- Fresh memory: a new buffer of the document's size, each page touched once, %s.\n",
    $t->('BM_FreshMemory');
printf "- Detection of a file with no declaration, 50 MB: CP932 %s, EUC-JP %s; decoding the whole "
    . "file after it %s (CP932) and %s (EUC-JP), where iconv takes %s and %s.\n",
    $t->('BM_Detect/cp932:1'), $t->('BM_Detect/cp932:0'), $t->('BM_DecodeDetected/cp932:1'),
    $t->('BM_DecodeDetected/cp932:0'), $t->('BM_IconvDecode/cp932:1'),
    $t->('BM_IconvDecode/cp932:0');
PERL
}

require_build
require_tools
prepare_documents
out=$cache/last-run
rm -rf "$out"
mkdir -p "$out"
started=$SECONDS

run_program bench_documents \
  '^BM_(OpenIntoRealBox|IconvRead|SaveFromRealBox|IconvWrite|FreshMemory|Decode|DecodeTwins|EncodeDocument|EncodeTwins)'
# Line ends against each other: a few milliseconds apart in 200, so each is
# run seven times, the runs of both in a random order, and the medians count.
run_program bench_documents \
  '^BM_(OpenIntoRealBox/cp932:0|OpenLfIntoRealBox|SaveFromRealBox/cp932:0|SaveLfFromRealBox)' \
  line-ends --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
run_program bench_detection '^BM_(Detect|DecodeDetected|IconvDecode)/'
run_program bench_editbox '^BM_(SetUtf8|TypedKey)/'
run_program bench_search '^BM_(ReplaceAll|SedReplaceAll|CtrlNSteps|GrepEveryMatch|SearchBoxKey|SearchDialogAfterSelectAll)'
# The tree of files is generated in a temporary folder by the program itself.
run_program bench_regex_search '^BM_(RegexReplaceAll|SedRegexReplaceAll|FindInFiles|GrepFindInFiles|ReplaceInFiles|SedReplaceInFiles)/'
run_program bench_typing '^BM_(LineBreakTags|SedLineBreakTags|TypedKeyWithCompletion|TypedKeyOnLongLine)'
run_program bench_wrap '^BM_(WrapToggle|WrappedCtrlEnd|BackgroundWrap)/'
run_program bench_colouring '^BM_(ColouredCtrlEnd|ForcedColouringCtrlEnd|ColouredTypedKey)'
run_program bench_tabs '^BM_(SwitchBetweenLargeDocuments|TwentySmallDocuments)'
run_program bench_recovery '^BM_(KeyIn50MB|LongestRoundWhileWriting50MB|LongestRoundIdle|FirstKeyAfterACopyIn50MB|WholeCopyOf50MB)'
# The first page a process shows costs more; in a random order, neither
# open pays it every time.
run_program bench_colouring '^BM_(ColouredOpen|PlainOpen)' colouring-open \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
time_opening
measure_wrap_memory
time_long_lines
time_hand_over

say "Measured in $((SECONDS - started)) s; programs' output in $out"
describe_run
print_table
