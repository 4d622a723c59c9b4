#!/usr/bin/env bash
# The Debian package of what the build made: packed with CPack into a throw-away folder, its
# control data and contents read with dpkg-deb, unpacked with dpkg -x and installed and removed
# with dpkg --root, the installed programs run from there; lintian, desktop-file-validate and
# appstreamcli check it. Exit 77 (skipped) where the packaging tools are missing, or with
# RILLENHOF_SKIP_PACKAGE_TEST=1 (or `ctest -LE package`).
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
[ "${RILLENHOF_SKIP_PACKAGE_TEST:-0}" = 1 ] && { echo "skipped on request"; exit 77; }
for tool in cpack dpkg-deb dpkg; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done

tmp=$(mktemp -d -t rillenhof-package-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

# Packed into the temporary folder, so that a `make deb` in the build folder is not disturbed.
cpack -G DEB -B "$tmp/pack" --config "$build/CPackConfig.cmake" > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/pack/rillenhof_*_amd64.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "kein rillenhof_<Version>_amd64.deb"
version=$("$build/bin/rillenhof-cli" --version | sed 's/^rillenhof-cli //; s/,/./g')
[ "$(basename "$deb")" = "rillenhof_${version}_amd64.deb" ] || fail "Name $(basename "$deb")"

info=$(dpkg-deb -I "$deb")
for field in "Package: rillenhof" "Version: $version" "Architecture: amd64" "Section: sound"; do
  grep -qx " $field" <<< "$info" || fail "dpkg-deb -I ohne \"$field\""
done
dpkg-deb -f "$deb" Description | grep -q ';' && fail "Beschreibung mit \";\" (eine CMake-Liste?)"
depends=$(dpkg-deb -f "$deb" Depends)
for package in lame flac vorbis-tools opus-tools libchromaprint1 libavformat59 libavcodec59 libswresample4 \
               libavutil57 libvlc5 vlc-plugin-base vlc-plugin-fluidsynth timgm6mb-soundfont libqt6widgets6 \
               libqt6core6 libtag1v5 "libxlsxwriter[0-9]+" libid3-3.8.3v5 libqt6multimedia6; do
  grep -Eq "(^|, |\| )$package( |,|$)" <<< "$depends" || fail "Depends ohne $package: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/rillenhof ./usr/bin/rillenhof-cli ./usr/bin/rillenhof-reader ./usr/bin/rillenhof-traceview \
            ./usr/share/applications/rillenhof.desktop ./usr/share/mime/packages/rillenhof-mime.xml \
            ./usr/share/icons/hicolor/scalable/apps/rillenhof.svg \
            ./usr/share/metainfo/io.github.rillenhof.Rillenhof.metainfo.xml \
            ./usr/share/man/man1/rillenhof-cli.1.gz ./usr/share/man/man1/rillenhof.1.gz \
            ./usr/share/bash-completion/completions/rillenhof-cli \
            ./usr/share/doc/rillenhof/copyright ./usr/share/doc/rillenhof/changelog.gz; do
  grep -qx "$path" <<< "$contents" || fail "dpkg-deb -c ohne $path"
done
# Nothing of the build or the tests slipped in, and every file belongs to root.
grep -v -E '^\./(usr/(bin|share)(/.*)?|usr/?|)$' <<< "$contents" && fail "unerwartete Pfade"
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print; bad=1} END {exit bad}' || fail "Dateien nicht root/root"

# Unpacked: the installed programs run from where they are, and find their companions there.
root="$tmp/root"
dpkg -x "$deb" "$root"
[ "$("$root/usr/bin/rillenhof-cli" --version)" = "rillenhof-cli $("$build/bin/rillenhof-cli" --version | sed 's/^rillenhof-cli //')" ] \
  || fail "rillenhof-cli --version"
"$root/usr/bin/rillenhof" --version | grep -q '^rillenhof ' || fail "rillenhof --version"
"$root/usr/bin/rillenhof-cli" help scan | grep -q -- '--nur-neue' || fail "rillenhof-cli help scan"
offered=$(bash -c 'source "$1"; COMP_WORDS=(rillenhof-cli wr); COMP_CWORD=1; _rillenhof_cli; printf "%s\n" "${COMPREPLY[@]}"' \
          bash "$root/usr/share/bash-completion/completions/rillenhof-cli")
grep -qx write-tags <<< "$offered" || fail "Vervollständigung bietet write-tags nicht an: $offered"
if command -v man >/dev/null; then
  man -l "$root/usr/share/man/man1/rillenhof-cli.1.gz" 2>/dev/null | grep -q BEZEICHNUNG || fail "man rillenhof-cli"
fi

# Installed into an empty root with dpkg's own bookkeeping, then removed: nothing stays behind.
if [ "$(id -u)" = 0 ] || command -v fakeroot >/dev/null; then
  as_root=""
  [ "$(id -u)" = 0 ] || as_root=fakeroot
  inst="$tmp/inst"
  mkdir -p "$inst/var/lib/dpkg/info" "$inst/var/lib/dpkg/updates" "$inst/var/lib/dpkg/triggers"
  touch "$inst/var/lib/dpkg/status" "$inst/var/lib/dpkg/available"
  # The dependencies are not in this root: --force-depends. No maintainer script runs.
  $as_root dpkg --root="$inst" --force-depends --force-not-root --log=/dev/null -i "$deb" > "$tmp/dpkg.log" 2>&1 \
    || { cat "$tmp/dpkg.log"; fail "dpkg --root -i"; }
  "$inst/usr/bin/rillenhof-cli" --version > /dev/null || fail "installiertes rillenhof-cli"
  dpkg --root="$inst" -L rillenhof | grep -qx /usr/bin/rillenhof-cli || fail "dpkg -L"
  $as_root dpkg --root="$inst" --force-depends --force-not-root --log=/dev/null --purge rillenhof > "$tmp/dpkg.log" 2>&1 \
    || { cat "$tmp/dpkg.log"; fail "dpkg --root --purge"; }
  left=$(find "$inst" -path "$inst/var" -prune -o -type f -print)
  [ -z "$left" ] || fail "nach dem Entfernen übrig: $left"
fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/rillenhof.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.rillenhof.Rillenhof.metainfo.xml" \
    || fail "appstreamcli validate"
fi
if command -v lintian >/dev/null; then
  # Errors fail the test; warnings are printed for the record.
  lintian --fail-on error --allow-root --tag-display-limit 0 "$deb" || fail "lintian"
fi
echo "Paket in Ordnung: $(basename "$deb")"
