#!/bin/bash
# jazz.mid played through DIGMID into an ALSA file device (HOME is a scratch
# folder with its own .asoundrc): the file must hold sound, not silence.
set -u
check="$1"
data="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
printf 'pcm.!default { type file slave.pcm "null" file "%s/out.raw" format "raw" }\n' "$home" >"$home/.asoundrc"
# ALSA's dlopened plugins keep a few records until exit (their library is
# gone by the time the leak check runs, so no suppression can name it).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
HOME="$home" "$check" "$data" 2 "$home/out.raw" 2> >(grep -v '^ALSA lib' >&2)
