#!/bin/bash
# jazz.mid played through DIGMID into an ALSA file device (HOME is a scratch
# folder with its own .asoundrc): the file must hold sound, not silence.
set -u
check="$1"
data="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
printf 'pcm.!default { type file slave.pcm "null" file "%s/out.raw" format "raw" }\n' "$home" >"$home/.asoundrc"
HOME="$home" "$check" "$data" 2 "$home/out.raw" 2> >(grep -v '^ALSA lib' >&2)
