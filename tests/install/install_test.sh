#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed copy from an unrelated
# folder; validates the launcher entry and the AppStream file when the validators exist; with
# --package also builds the .deb and checks its dependencies.
set -euo pipefail
build=$1
source_dir=$2
mode=${3:---install}
id=com.vostik.Halvorine
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "$mode" = "--package" ]; then
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null) ||
        fail "cpack -G DEB"
    deb=$(ls "$work"/pkg/*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || fail "no .deb built"
    info=$(dpkg-deb -I "$deb")
    depends=$(sed -n 's/^ Depends: //p' <<<"$info")
    for lib in libsdl2 libsdl2-ttf libbullet libopenal libepoxy fonts-wqy-microhei; do
        grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
    done
    files=$(dpkg-deb -c "$deb")
    for f in ./usr/bin/halvorine ./usr/bin/halvorine-sim ./usr/share/applications/$id.desktop \
        ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
        grep -q " $f\$" <<<"$files" || fail "the package lacks $f"
    done
    echo "package: $(basename "$deb")"
    echo "1 passed, 0 failed"
    exit 0
fi

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/halvorine bin/halvorine-sim share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 24 32 48 64 128 256 512; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -s "$png" ] || fail "no ${size}px icon"
    # The PNG header's width field.
    width=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    [ "$width" = "$size" ] || fail "the ${size}px icon is $width wide"
done

# Played from a folder that has nothing of the build in it.
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
cd "$elsewhere"
version=$("$prefix/bin/halvorine" --version) || fail "halvorine --version"
grep -Eq '^halvorine [0-9]+\.[0-9]+' <<<"$version" || fail "unexpected version line: $version"
"$prefix/bin/halvorine-sim" --version | grep -Eq '^halvorine-sim [0-9]' || fail "sim --version"
"$prefix/bin/halvorine-sim" --scene Menu --frames 5 --prefs "$work/sim.txt" --report - \
    | grep -q '"scene":"Menu"' || fail "the installed runner did not play the menu"
if [ -n "${DISPLAY:-}" ]; then
    HALVORINE_PREFS="$work/prefs.txt" "$prefix/bin/halvorine" --scene Menu --frames 5 \
        --screenshot "$work/shot.png" >/dev/null 2>&1 || fail "the installed game did not run"
    [ -s "$work/shot.png" ] || fail "the installed game wrote no screenshot"
fi

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop file"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo"
fi
echo "1 passed, 0 failed"
