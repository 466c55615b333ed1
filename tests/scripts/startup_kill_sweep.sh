#!/bin/bash
# Kills a registration of 5000 typed rows and the year-end update with
# SIGKILL at each write, sync, rename, link and unlink they make in the data
# folder (strace's fault injection), then runs the program's start-up on
# what each kill left and records what it says. Then it kills the start-up
# itself the same way while it rolls back a commit a kill cut short (its
# copy in the work folder, the rollback, the rename, the journal's removal),
# and starts once more. Every start must open the book without a word, with
# its lines from before the operation or from after it, and leave no file in
# the data folder but the book's own files, the year-end's archive and the
# program's work folder, and nothing in that folder but its mark. Prints the table (kills in a row at the same kind of
# call with the same outcome share a line); exits 1 if a start says
# anything, opens neither book or leaves a file behind.
#   tests/scripts/startup_kill_sweep.sh [build folder]
set -u
BUILD=${1:-build}
DRIVER=$(readlink -f "$BUILD/tools/full_disk_sweep")
[ -x "$DRIVER" ] || { echo "build $BUILD first (target full_disk_sweep)"; exit 2; }
command -v strace >/dev/null || { echo "strace is needed"; exit 2; }
W=$(mktemp -d /tmp/murv-startup-kill-XXXXXX)
trap 'rm -rf "$W"' EXIT
LINES=2000
"$DRIVER" make "$W/book/data" $LINES >/dev/null 2>&1

fresh() { rm -rf "$W/data" && cp -a "$W/book/data" "$W/data"; }
SYSCALLS=write,pwrite64,writev,fsync,fdatasync,ftruncate,rename,renameat,renameat2,link,linkat,unlink,unlinkat
FAIL=0 RUNS=0 SAID=0 OLD=0 NEW=0 LEFT=0 CUT=0
printf '| kills | operation | killed at (its calls in the data folder, numbered per system call) | the next start says | the book it opens | files it leaves outside the book'"'"'s own and the work folder |\n'
printf '|---|---|---|---|---|---|\n'
ROW= FIRST= LAST= COUNT=0
flush() {
    [ -n "$ROW" ] || return
    local at=$FIRST
    [ "$LAST" != "$FIRST" ] && at="$FIRST–$LAST"
    IFS=$'\t' read -r op what said book left <<<"$ROW"
    printf '| %d | %s | %s #%s | %s | %s | %s |\n' "$COUNT" "$op" "$what" "$at" "$said" "$book" "$left"
    ROW= COUNT=0
}
# Every file of the data folder but the book's own files (SQLite's journals beside them among them), the
# year-end's archive and the work folder; and what the work folder holds but its mark, which a start empties.
leftovers() {
    (find "$W/data" -mindepth 1 -maxdepth 1 -regextype egrep \
        ! -regex '.*/(MurvData2K|MurvWork2K|OrgMurvData2K)\.mdb(-journal)?' ! -name 2026年.mdb ! -name .murv-work \
        -printf '%f\n'
     ls -A "$W/data/.murv-work" 2>/dev/null | grep -vx '.murv-work-folder' | sed 's|^|.murv-work/|') |
        tr '\n' ' ' | sed 's/ $//'
}
# A hot journal beside the data file: a commit a kill cut short, which the next start rolls back.
cut_commit() { [ -s "$W/data/MurvData2K.mdb-journal" ] && [ "$(head -c1 "$W/data/MurvData2K.mdb-journal" | od -An -tu1 | tr -d ' ')" != 0 ]; }
# The calls of the main thread in a trace, numbered per system call, that touch the data folder: the call and its file.
moments() {
    awk -v data="$W/data" '
        match($0, /^[a-z0-9_]+\(/) {
            sc = substr($0, 1, RLENGTH - 1); n[sc]++
            if (!index($0, data "/") && !index($0, data ">")) next
            if (match($0, /^[a-z0-9_]+\([0-9]+<[^>]*>/)) {
                what = substr($0, RSTART, RLENGTH); sub(/^[a-z0-9_]+\([0-9]+</, "", what); sub(/>$/, "", what)
            } else {
                what = $0; sub(/^[a-z0-9_]+\(/, "", what); sub(/\) += .*/, "", what)
                gsub(/AT_FDCWD<[^>]*>, /, "", what); gsub(/, AT_SYMLINK_FOLLOW/, "", what); gsub(/"/, "", what)
            }
            gsub(data "/", "", what); gsub(data, "data folder", what)
            gsub(/\.year-end-[A-Za-z0-9]+\.tmp/, ".year-end-XXXXXX.tmp", what); gsub(/-mj[0-9A-F]+/, "-mjXXXXXXXX", what)
            gsub(/recover-[A-Za-z0-9]+\.mdb(\.[A-Za-z0-9]+)?/, "recover-XXXXXX.mdb", what)
            gsub(/\/proc\/self\/fd\/[0-9]+|^#[0-9]+/, "(new file)", what)  # a file not named yet
            print sc "\t" n[sc] "\t" sc " " what
        }' "$1" | perl -pe 's/\\([0-7]{3})/chr(oct($1))/ge'  # strace's octal bytes as text
}
# Starts on what a kill left and records the row: what it says, the book, the files left.
record() {  # operation, lines after it, what was killed, its number
    local op=$1 after=$2 what=$3 k=$4 out start said book left row
    RUNS=$((RUNS + 1))
    out=$("$DRIVER" start "$W/data" 2>/dev/null)
    start=$(printf '%s\n' "$out" | grep '^START' | cut -f2)
    said=$(printf '%s\n' "$out" | grep '^MSG' | cut -f2 | tr '\n' ' ' | sed 's/ $//')
    if [ -n "$said" ]; then SAID=$((SAID + 1)); FAIL=1; else said="(nothing)"; fi
    case $start in
    $LINES) book="the old book ($start lines)"; OLD=$((OLD + 1));;
    $after) book="the new book ($start lines)"; NEW=$((NEW + 1));;
    *) book="NONE ($start)"; FAIL=1;;
    esac
    left=$(leftovers)
    if [ -n "$left" ]; then LEFT=$((LEFT + 1)); FAIL=1; else left="(none)"; fi
    row="$op"$'\t'"$what"$'\t'"$said"$'\t'"$book"$'\t'"$left"
    [ "$row" != "$ROW" ] && { flush; ROW=$row; FIRST=$k; }
    LAST=$k COUNT=$((COUNT + 1))
}
# Kills the start-up at each of its calls in the data folder while it rolls back the cut commit saved in $W/cut.
sweep_start() {  # operation whose kill left the cut commit, lines after it
    local op=$1 after=$2 sc k what
    rm -rf "$W/data" && cp -a "$W/cut" "$W/data"
    strace -qq -y -o "$W/trace" -e trace=$SYSCALLS "$DRIVER" start "$W/data" >/dev/null 2>&1
    moments "$W/trace" >"$W/start-moments"
    while IFS=$'\t' read -r sc k what; do
        rm -rf "$W/data" && cp -a "$W/cut" "$W/data"
        strace -qq -o /dev/null -e trace="$sc" -e inject="$sc":signal=KILL:when="$k" \
            "$DRIVER" start "$W/data" >/dev/null 2>&1
        record "start after $op" "$after" "$what" "$k"
    done <"$W/start-moments" 2>/dev/null
    flush
}
sweep() {  # operation, lines of the book after it
    local op=$1 after=$2 sc k what
    fresh
    rm -rf "$W/cut"
    strace -qq -y -o "$W/trace" -e trace=$SYSCALLS "$DRIVER" "$op" "$W/data" >/dev/null 2>&1
    [ "$("$DRIVER" start "$W/data" 2>/dev/null | grep '^START' | cut -f2)" = "$after" ] ||
        { echo "$op without a kill does not leave $after lines"; exit 2; }
    moments "$W/trace" >"$W/moments"
    while IFS=$'\t' read -r sc k what; do
        fresh
        strace -qq -o /dev/null -e trace="$sc" -e inject="$sc":signal=KILL:when="$k" \
            "$DRIVER" "$op" "$W/data" >/dev/null 2>&1
        # The first commit a kill cut short is kept for the start-up's own kills.
        [ -d "$W/cut" ] || ! cut_commit || { cp -a "$W/data" "$W/cut"; CUT=$k; }
        record "$op" "$after" "$what" "$k"
    done <"$W/moments" 2>/dev/null  # (the shell's notes on the killed runs)
    flush
    [ -d "$W/cut" ] && sweep_start "$op" "$after"
}
sweep register $((LINES + 5000))
sweep yearend 0
echo "$RUNS kills: $SAID starts said something (refusals), $OLD opened the book as before the operation, $NEW as after it," \
    "$LEFT left files outside the book's own and the work folder;" \
    "$([ $FAIL = 0 ] && echo 'every start opened a whole book without a word and left nothing' || echo 'SOME STARTS SAID SOMETHING, OPENED NO BOOK OR LEFT FILES')"
exit $FAIL
