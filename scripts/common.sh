# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools zlib1g-dev libbenchmark-dev ccache poppler-utils xvfb xauth
    fonts-liberation fonts-liberation2 fonts-croscore fonts-urw-base35 fonts-dejavu-core fonts-dejavu-extra locales
    ninja-build openssl qtkeychain-qt6-dev)

install_missing() {
    echo "== Checking packages"
    # One query for all packages; those not installed are missing.
    local -A installed=()
    local name state
    while read -r name state; do
        [ "$state" = "installed" ] && installed[$name]=1
    done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
    local missing=()
    for p in "${PACKAGES[@]}"; do
        [ -n "${installed[$p]:-}" ] || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# build <build dir> <build type> [cmake args...]
# Configures only a new build folder (the build itself re-runs CMake when a CMakeLists.txt changed);
# Ninja when installed, so the code generators run in parallel.
build() {
    local dir="$1" type="$2"
    shift 2
    export CCACHE_BASEDIR="$ROOT"
    export CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    local generator="Unix Makefiles"
    command -v ninja >/dev/null 2>&1 && generator="Ninja"
    local cache="$ROOT/$dir/CMakeCache.txt"
    if [ -f "$cache" ] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$cache"; then
        echo "== Switching $dir to $generator"
        rm -rf "$cache" "$ROOT/$dir/CMakeFiles"
    fi
    if [ ! -f "$cache" ]; then
        echo "== Configuring $dir ($type, $generator)"
        cmake -S "$ROOT" -B "$ROOT/$dir" -G "$generator" -DCMAKE_BUILD_TYPE="$type" "$@"
    fi
    echo "== Building $dir"
    cmake --build "$ROOT/$dir" --parallel "$(nproc)"
}
