#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds the distribution disk of Corvex from a build:
#   OUT/files/   the calculator's files as they are installed (the reference
#                the tests compare an installation with)
#   OUT/disk1/   the disk: install and progman (stripped, stored as they are,
#                since they run from the disk), APPSETUP.INF, README.TXT, the
#                setup program's catalogues (corvex_LANG.qm, and
#                appsetup_LANG.qm for the setup file's texts), and the
#                calculator's files compressed under their compressed names
#                (CORVEX.EX_, CORVEX.HL_, CORVEX.PN_, CORVEXDE.Q_ for the
#                German catalogue installed as CORVEXDE.QM)
#   OUT/corvex-VERSION-disk1.tar.gz, the disk in one folder of that name
# and checks that the disk fits a 1.44 MB diskette.
#
# make_disk.sh OUT VERSION STRIP SZDD INSTALL PROGMAN CORVEX HELP ICON INF README QM FIT
# QM: the folder of the built catalogues (corvex_LANG.qm, appsetup_LANG.qm).
# FIT: "strict" fails the build when the disk does not fit; anything else
# only says so (instrumented builds carry far larger programs than ship).
set -euo pipefail

if [ $# -ne 13 ]; then
    echo "usage: make_disk.sh OUT VERSION STRIP SZDD INSTALL PROGMAN CORVEX HELP ICON INF README QM FIT" >&2
    exit 2
fi
out=$1 version=$2 strip=$3 szdd=$4 install=$5 progman=$6 corvex=$7
help=$8 icon=$9 inf=${10} readme=${11} qm=${12} fit=${13}

files=$out/files
disk=$out/disk1
name=corvex-$version-disk1
archive=$out/$name.tar.gz
mkdir -p "$out"
# Built beside the old disk and put in its place when complete.
rm -rf "$files.new" "$disk.new"
mkdir -p "$files.new" "$disk.new"

# The installed files.
"$strip" --strip-all -o "$files.new/CORVEX.EXE" "$corvex"
cp "$help" "$files.new/CORVEX.HLP"
cp "$icon" "$files.new/CORVEX.PNG"
cp "$readme" "$files.new/README.TXT"
chmod 0755 "$files.new/CORVEX.EXE"
chmod 0644 "$files.new/CORVEX.HLP" "$files.new/CORVEX.PNG" "$files.new/README.TXT"
# The calculator's catalogues under DOS names: corvex_de.qm is CORVEXDE.QM.
installed=(CORVEX.EXE CORVEX.HLP CORVEX.PNG)
for catalogue in "$qm"/corvex_*.qm; do
    [ -e "$catalogue" ] || continue
    language=$(basename "$catalogue" .qm)
    language=${language#corvex_}
    dos=CORVEX${language^^}.QM
    cp "$catalogue" "$files.new/$dos"
    chmod 0644 "$files.new/$dos"
    installed+=("$dos")
done

# The disk. README.TXT stays plain: the setup program shows it before
# anything is installed.
"$strip" --strip-all -o "$disk.new/install" "$install"
"$strip" --strip-all -o "$disk.new/progman" "$progman"
chmod 0755 "$disk.new/install" "$disk.new/progman"
cp "$inf" "$disk.new/APPSETUP.INF"
cp "$readme" "$disk.new/README.TXT"
for file in "${installed[@]}"; do
    "$szdd" compress "$files.new/$file" "$disk.new/${file%?}_"
done
# The setup program's own texts, found beside it.
for catalogue in "$qm"/corvex_*.qm "$qm"/appsetup_*.qm; do
    [ -e "$catalogue" ] && cp "$catalogue" "$disk.new/"
done
chmod 0644 "$disk.new"/*.INF "$disk.new"/*.TXT "$disk.new"/*_
chmod 0644 "$disk.new"/*.qm 2>/dev/null || true
# The copy engine installs a source that anyone may run as a program.
chmod 0755 "$disk.new/CORVEX.EX_"

# A 1.44 MB diskette's FAT12 file system holds 2,847 clusters of 512 bytes
# for files; every file takes whole clusters.
capacity=$((2847 * 512))
used=0
count=0
for file in "$disk.new"/*; do
    size=$(stat -c %s "$file")
    used=$((used + (size + 511) / 512 * 512))
    count=$((count + 1))
done
if [ "$used" -gt "$capacity" ]; then
    message="disk 1 needs $used bytes for its $count files; a 1.44 MB diskette holds $capacity"
    if [ "$fit" = strict ]; then
        echo "make_disk.sh: $message" >&2
        exit 1
    fi
    echo "make_disk.sh: note: $message (an instrumented build's programs)"
else
    echo "Disk 1 of Corvex $version: $count files in $used bytes, fits a 1.44 MB diskette ($capacity bytes)"
fi

rm -rf "$files" "$disk"
mv "$files.new" "$files"
mv "$disk.new" "$disk"
tar --sort=name --owner=0 --group=0 --numeric-owner -C "$out" \
    --transform "s,^disk1,$name," -cf - disk1 | gzip -9n > "$archive.new"
mv "$archive.new" "$archive"
