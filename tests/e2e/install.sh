#!/usr/bin/env bash
# End to end: installs the build with DESTDIR under a temporary folder (prefix /usr), checks that
# a Linux desktop finds the game there (launcher, resources, desktop entry, icons, AppStream
# metadata, validated with desktop-file-validate and appstreamcli where they are installed),
# then runs the installed bsk headless for a few frames with no --resources.
#   install.sh CMAKE BUILD_FOLDER APP_ID [KEEP_FOLDER]
set -u
cmake=$1 build=$2 id=$3
shift 3
. "$(dirname "$0")/common.sh"
e2e_begin "unused" "$@"

root="$work/root"
rm -rf "$root"
DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$work/install.log")"
usr="$root/usr"

for file in bin/bsk share/brisklet/Settings.plist share/brisklet/publisher.png \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/icons/hicolor/128x128/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png"; do
  [ -e "$usr/$file" ] || fail "the install has no $file"
done
[ -x "$usr/bin/bsk" ] || fail "the installed bsk cannot be run"
[ "$(png_size "$usr/share/icons/hicolor/256x256/apps/$id.png")" = "256 256" ] || fail "the 256-pixel icon is not 256 x 256"
[ "$(png_size "$usr/share/icons/hicolor/128x128/apps/$id.png")" = "128 128" ] || fail "the 128-pixel icon is not 128 x 128"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "the desktop entry does not name the icon $id"
grep -qx "Exec=bsk" "$usr/share/applications/$id.desktop" || fail "the desktop entry does not start bsk"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$usr/share/applications/$id.desktop" >"$work/desktop.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/desktop.log")"
else
  echo "no desktop-file-validate: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli: $(cat "$work/appstream.log")"
else
  echo "no appstreamcli: the metadata is not validated"
fi

# Run from elsewhere, with no --resources: the splash picture shows at the tablet's full size
# only when the installed resource folder was found.
(cd "$work" && "$usr/bin/bsk" --headless --frames 10 --data-dir "$work/data" --dump 9:"$work/splash.json") \
  >"$work/run.log" 2>&1 || fail "the installed bsk failed: $(cat "$work/run.log")"
[ "$(jq -r '.children[0].file' "$work/splash.json" 2>/dev/null)" = "publisher.png" ] || fail "no splash picture in the dump"
[ "$(jq -r '.children[0].bounds[2]' "$work/splash.json" 2>/dev/null)" = "1024" ] ||
  fail "the installed bsk did not find its resources (splash $(jq -c '.children[0].bounds' "$work/splash.json" 2>/dev/null))"

e2e_end "install"
