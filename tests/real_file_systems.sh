#!/bin/sh
# The kill loop and the recovery and save tests on a real XFS and a real
# btrfs, each made in a loop file and mounted for the run. Where a file
# system cannot be made or mounted (no root, no loop devices, no tools) the
# test says "skipped" with the reason and exits 77, which ctest counts as
# skipped, never as passed.
#     sh tests/real_file_systems.sh BUILD_DIR SOURCE_DIR [KILLS]
build=$1
source=$2
kills=${3:-4}
work=$(mktemp -d "${TMPDIR:-/tmp}/ormix-fs.XXXXXX") || exit 1
mounted=""
cleanup() {
    for m in $mounted; do umount "$m" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
skip() {
    echo "skipped: $*"
    exit 77
}

[ "$(id -u)" -eq 0 ] || skip "mounting a loop file needs root"
ran=0
for fs in xfs btrfs; do
    command -v "mkfs.$fs" >/dev/null 2>&1 || skip "mkfs.$fs is not installed (xfsprogs, btrfs-progs)"
    image="$work/$fs.img"
    mnt="$work/$fs"
    mkdir -p "$mnt"
    # Each needs a few hundred MiB at least; the file is sparse.
    truncate -s 320M "$image"
    "mkfs.$fs" -q "$image" >/dev/null 2>&1 || mkfs."$fs" -f "$image" >/dev/null 2>&1 || skip "mkfs.$fs failed"
    reason=$(mount -o loop "$image" "$mnt" 2>&1) || skip "$fs cannot be mounted here: $reason"
    mounted="$mnt $mounted"
    echo "== $fs on $mnt"
    KILL_LOOP_HOME="$mnt" python3 "$source/tools/kill_loop.py" "$build" "$kills" || exit 1
    # Saves, removals, the recovery files' choice, links and FIFOs there.
    for t in test_recovery test_kept_examination; do
        TMPDIR="$mnt" QT_QPA_PLATFORM=offscreen "$build/tests/$t" -silent || exit 1
    done
    umount "$mnt" && mounted=$(echo "$mounted" | sed "s|$mnt ||")
    ran=$((ran + 1))
done
echo "file systems tried: $ran (xfs, btrfs)"
