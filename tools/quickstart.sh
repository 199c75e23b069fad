#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Pacewell and either starts it or runs every test.
#   tools/quickstart.sh run    build and start Pacewell
#   tools/quickstart.sh test   build and run every test, headless
# Each step is skipped when already done: packages present, build folder configured.
set -euo pipefail

mode=${1:-}
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-translations-l10n # Qt's own texts (standard dialogs) in the user's language
    qt6-qpa-plugins libgl-dev
    qt6-websockets-dev qtkeychain-qt6-dev # the OBS link and its password in the secret store
    libqrencode-dev                       # the QR code of the viewer page's address
    libgtest-dev libgmock-dev libbenchmark-dev
    librsvg2-bin # draws the sizes of the application icon
    fonts-quicksand # the clock's rounded light face, which the package depends on and the tests check
    xdg-utils       # opens folders and mail links, and tells whether a mail program is set up
)
if [ "$mode" = run ]; then
    packages+=(qt6-wayland fonts-dejavu-core)
else
    # The checks of the desktop entry, the metainfo and the Debian package.
    packages+=(desktop-file-utils appstream lintian dpkg-dev)
    # A real media-player client and a private message bus for the remote's tests.
    packages+=(playerctl dbus-daemon)
    packages+=(stress-ng) # keeps every processor busy while the media player is driven
    packages+=(ffmpeg melt) # the chapter and rough cut tests read, cut and render videos with them
    packages+=(fonts-quicksand) # a face whose digits differ in width, for the clock's width test
    # X11 and Wayland servers to pull away from under a running take.
    packages+=(xvfb weston qt6-wayland)
    packages+=(at-spi2-core python3-pyatspi) # what a screen reader hears, on a real accessibility bus
    # A real browser for the viewer page's tests, and a scanner that reads its QR code back.
    packages+=(chromium zbar-tools)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi

if [ "$mode" = run ]; then
    cmake --build "$build" --target pacewell -j "$jobs"
    exec "$build/app/pacewell"
fi

cmake --build "$build" -j "$jobs"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$jobs"
