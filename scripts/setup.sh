# Shared by play.sh and test.sh: install what is missing, then build.
# Usage: . scripts/setup.sh; ensure_packages; build_tree <dir> [cmake options...]

packages=(
    cmake g++ make pkg-config liballegro4-dev libgtest-dev libbenchmark-dev
    xvfb xdotool x11-apps imagemagick freepats libasound2-plugins alsa-utils iproute2
)

# Root installs; a user installs through sudo when sudo will let them
# (without a password, or asking for it on a terminal as a member of group
# sudo); anyone else is told what is missing and how to install it.
ensure_packages() {
    local missing=()
    local p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ "${#missing[@]}" -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 &&
            { sudo -n true 2>/dev/null || { [ -t 0 ] && id -nG | grep -qw sudo; }; }; then
            sudo="sudo"
        else
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root with" >&2
            echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
            echo "and run this again." >&2
            return 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update || return 1
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}" || return 1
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
