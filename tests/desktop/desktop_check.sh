#!/usr/bin/env bash
# Checks what Pacewell gives the desktop, on a build folder:
#   desktop_check.sh install   install into a temporary prefix and validate the entry, metainfo and icons
#   desktop_check.sh deb       build the Debian package and check its contents, dependencies and lintian
#   desktop_check.sh cli       the program's --version, --help and command-line errors
# The build's facts come from the environment: BUILD_DIR, CMAKE, CPACK, PACEWELL, VERSION, APP_ID.
set -euo pipefail

mode=${1:?usage: $0 install|deb|cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every file a user's desktop needs, relative to the prefix.
expected_files() {
    echo "bin/pacewell"
    echo "share/applications/$APP_ID.desktop"
    echo "share/metainfo/$APP_ID.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/$APP_ID.svg"
    echo "share/icons/hicolor/symbolic/apps/$APP_ID-symbolic.svg"
    for size in 16 24 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    done
    echo "share/man/man1/pacewell.1.gz"
    echo "share/doc/pacewell/copyright"
    echo "share/doc/pacewell/changelog.gz"
}

# Width and height from a PNG's header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# desktop-file-validate before 0.27 knows the entry format up to 1.4 only, and so rejects the 1.5 version and
# its SingleMainWindow key; anything else it says fails the check.
validate_desktop_entry() {
    local report
    report=$(desktop-file-validate "$1" 2>&1 | grep -v -e 'value "1.5" for key "Version"' \
        -e 'file contains key "SingleMainWindow"' || true)
    [ -z "$report" ] || fail "desktop-file-validate: $report"
}

check_install() {
    local prefix="$work/prefix"
    "$CMAKE" --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
    while read -r file; do
        [ -f "$prefix/$file" ] || fail "not installed: $file"
    done < <(expected_files)
    [ -x "$prefix/bin/pacewell" ] || fail "the program is not executable"

    local entry="$prefix/share/applications/$APP_ID.desktop"
    validate_desktop_entry "$entry"
    grep -qx "Exec=pacewell %f" "$entry" || fail "the entry does not start pacewell with a file"
    grep -qx "Icon=$APP_ID" "$entry" || fail "the entry names another icon"
    appstreamcli validate --no-net --strict "$prefix/share/metainfo/$APP_ID.metainfo.xml" >"$work/appstream" 2>&1 ||
        fail "appstreamcli: $(cat "$work/appstream")"
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" \
        "$prefix/share/metainfo/$APP_ID.metainfo.xml" || fail "the metainfo launches another entry"
    grep -q "<release version=\"$VERSION\"" "$prefix/share/metainfo/$APP_ID.metainfo.xml" ||
        fail "the metainfo has no release $VERSION"

    for size in 16 24 32 48 64 128 256; do
        local png="$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
        [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
    done
    zcat "$prefix/share/man/man1/pacewell.1.gz" | grep -q "^\.TH PACEWELL 1 .*\"Pacewell $VERSION\"" ||
        fail "the manual page does not name version $VERSION"
    # What the program does beyond the countdown is described where users look for it.
    for section in "TAKES AND CHAPTERS" "OBS LINK"; do
        zcat "$prefix/share/man/man1/pacewell.1.gz" | grep -qx "\.SH $section" ||
            fail "the manual page has no section $section"
    done
    for text in "take" "chapters" "OBS"; do
        grep -q "<li>.*$text.*</li>" "$prefix/share/metainfo/$APP_ID.metainfo.xml" ||
            fail "the metainfo's description does not mention $text"
    done
    echo "installed and valid"
}

check_deb() {
    (cd "$BUILD_DIR" && "$CPACK" -G DEB -B "$work/package" >"$work/cpack" 2>&1) || fail "cpack: $(cat "$work/cpack")"
    local deb
    deb=$(ls "$work"/package/*.deb)
    dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./usr/||' >"$work/contents"
    while read -r file; do
        grep -qx "$file" "$work/contents" || fail "not in the package: $file"
    done < <(expected_files)

    [ "$(dpkg-deb -f "$deb" Package)" = pacewell ] || fail "the package has another name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "the package is not version $VERSION"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libqt6widgets6 libqt6svg6 libqt6dbus6 libc6; do
        [[ "$depends" == *"$library "* ]] || fail "the package does not depend on $library: $depends"
    done
    [[ ", $depends," == *", fonts-quicksand,"* ]] || fail "the package does not depend on the clock's face: $depends"
    # The rough cut reads and renders with FFmpeg and is opened with melt: wanted, never required.
    local recommends
    recommends=$(dpkg-deb -f "$deb" Recommends)
    for program in ffmpeg melt; do
        [[ ", $recommends," == *", $program,"* ]] || fail "the package does not recommend $program: $recommends"
        [[ ", $depends," != *", $program"[,\ ]* ]] || fail "the package depends on $program: $depends"
    done
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package has no maintainer"
    [ -n "$(dpkg-deb -f "$deb" Section)" ] || fail "the package has no section"
    dpkg-deb --ctrl-tarfile "$deb" >/dev/null

    # The package's changelog speaks of the version it holds.
    dpkg-deb -x "$deb" "$work/root"
    zcat "$work/root/usr/share/doc/pacewell/changelog.gz" | head -1 | grep -q "^pacewell ($VERSION) " ||
        fail "the changelog's latest entry is not $VERSION"

    lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>&1 ||
        fail "lintian: $(cat "$work/lintian")"
    echo "package $(basename "$deb") is complete; lintian says:"
    grep -v "running with root privileges" "$work/lintian" || true
}

check_cli() {
    # Nothing below may reach the user's own library or settings, even if the program started for real.
    export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
    mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"

    local version
    # Help and version answer without any display.
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PACEWELL" --version)
    [ "$version" = "Pacewell $VERSION" ] || fail "--version printed: $version"
    export QT_QPA_PLATFORM=offscreen
    # A named script file is accepted beside an option.
    version=$("$PACEWELL" "$work/script.md" -v)
    [ "$version" = "Pacewell $VERSION" ] || fail "-v with a file printed: $version"

    local help
    help=$("$PACEWELL" --help)
    for text in "Usage: " "[options] [file]" "--version" "--help" "A Markdown script." \
        --toggle --pause --next --previous --restart --status; do
        [[ "$help" == *"$text"* ]] || fail "--help lacks \"$text\": $help"
    done

    local status=0 error
    error=$("$PACEWELL" --no-such-option 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "an unknown option ended with status $status"
    [ "$error" = "Pacewell: Unknown option 'no-such-option'." ] || fail "an unknown option said: $error"
    status=0
    error=$("$PACEWELL" a.md b.md 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "two files ended with status $status"
    [ "$error" = "Pacewell: Name one Markdown file at a time." ] || fail "two files said: $error"
    # A wrong option is answered alike with a display and without one, where no window can open.
    local headless
    status=0
    headless=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PACEWELL" --bogus 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "an unknown option without a display ended with status $status"
    [ "$headless" = "Pacewell: Unknown option 'bogus'." ] || fail "an unknown option without a display said: $headless"

    # The remote and the parser speak the user's language, as --help does.
    [[ "$(LANGUAGE=de "$PACEWELL" --help)" == *"Optionen"* ]] || fail "--help is not in German under LANGUAGE=de"
    status=0
    error=$(LANGUAGE=de "$PACEWELL" --status 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "--status with nothing running ended with status $status"
    [ "$error" = "Pacewell läuft nicht." ] || fail "--status under LANGUAGE=de said: $error"
    error=$(LANGUAGE=de env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PACEWELL" --bogus 2>&1 >/dev/null) ||
        true
    [ "$error" = "Pacewell: Unbekannte Option 'bogus'." ] || fail "an unknown option under LANGUAGE=de said: $error"
    [ ! -e "$XDG_DATA_HOME/Pacewell" ] || fail "the command line touched the library"
    echo "command line answers"
}

case "$mode" in
install) check_install ;;
deb) check_deb ;;
cli) check_cli ;;
*) fail "unknown mode $mode" ;;
esac
