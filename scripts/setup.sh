# Shared by play.sh, test.sh and fuzz.sh: install what is missing, then build.
# Usage: . scripts/setup.sh; ensure_packages <package...>; build_tree <dir> [cmake options...]

# What building and running the game and QUAV need: the compiler and
# Allegro, the music's patches, and sound through the desktop's server.
play_packages=(cmake g++ make pkg-config liballegro4-dev freepats libasound2-plugins alsa-utils)
# What the tests add: GoogleTest and benchmark, a private X server, its
# keyboard and screenshots, and loopback in a private network.
test_packages=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick iproute2)
# What the fuzz targets add: clang and its libFuzzer.
fuzz_packages=(clang libclang-rt-14-dev)

# Root installs; a user installs through sudo when sudo will let them
# (without a password, or asking for it on a terminal as a member of group
# sudo); anyone else is told what is missing and how to install it.
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ "${#missing[@]}" -eq 0 ] && return 0
    # sudo resets the environment: the setting is handed on through env.
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 &&
            { sudo -n true 2>/dev/null || { [ -t 0 ] && id -nG | grep -qw sudo; }; }; then
            as_root=(sudo "${as_root[@]}")
        else
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root with" >&2
            echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
            echo "and run this again." >&2
            return 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update || return 1
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}" || return 1
}

build_tree() {
    local dir="$1"
    shift
    build_targets "$dir" all "$@"
}

# build_targets <dir> "<target>..." [cmake options...]: the same, building
# only the targets named.
build_targets() {
    local dir="$1"
    local targets
    read -r -a targets <<<"$2"
    shift 2
    cmake -S "$root" -B "$dir" "$@" || return 1
    cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}" || return 1
}
