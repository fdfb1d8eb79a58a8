# Shared by play.sh and test.sh: install what is missing, then build.
# Usage: . scripts/setup.sh; ensure_packages; build_tree <dir> [cmake options...]

packages=(
    cmake g++ make pkg-config liballegro4-dev libgtest-dev libbenchmark-dev
    xvfb xdotool x11-apps imagemagick freepats libasound2-plugins alsa-utils iproute2
)

ensure_packages() {
    local missing=()
    local p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
            return 1
        fi
    fi
    $sudo apt-get update || return 1
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}" || return 1
}

build_tree() {
    local dir="$1"
    shift
    cmake -S "$root" -B "$dir" "$@" || return 1
    cmake --build "$dir" -j"$(nproc)" || return 1
}
