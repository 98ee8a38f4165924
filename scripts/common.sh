# Shared by the scripts (run, test, bench, package, fuzz): makes sure the
# tools and Qt 6 are installed, then configures and builds one build folder.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian/Ubuntu packages the build, the tests and the German Qt dialogs need;
# appstream and groff-base check the AppStream file and the manual page;
# QuaZip opens the archives of .ods and .xlsx files;
# libqt6sql6-sqlite is the driver of the learning database, qt6-charts-dev
# (with libqt6opengl6-dev, which its CMake files need) draws the charts of
# the progress window;
# libcups2-dev for printing, cups and printer-driver-cups-pdf for its test;
# ccache keeps rebuilds of other checkouts and build types cheap.
PACKAGES=(
    build-essential cmake
    qt6-base-dev qt6-base-dev-tools libgl-dev libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
    libquazip1-qt6-dev qt6-5compat-dev
    poppler-utils
    qt6-translations-l10n
    fonts-liberation2 fonts-dejavu-core
    librsvg2-bin desktop-file-utils libxml2-utils shared-mime-info
    appstream groff-base
    libcups2-dev cups printer-driver-cups-pdf
    ccache
)

missing_packages() {
    local p
    for p in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            echo "$p"
        fi
    done
}

ensure_packages() {
    local missing
    missing=$(missing_packages | tr '\n' ' ')
    [ -z "${missing// /}" ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "Fehlende Pakete: $missing" >&2
            echo "Bitte als root installieren: apt-get install $missing" >&2
            exit 1
        fi
    fi
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "apt-get fehlt. Bitte diese Pakete installieren: $missing" >&2
        exit 1
    fi
    echo "Installiere: $missing"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# build_tree DIR [cmake options...]
build_tree() {
    local dir="$1"
    shift
    local launcher=()
    # A compiler cache, where one is installed, makes rebuilds of other
    # checkouts and build types cheap.
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$dir" "${launcher[@]}" "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
