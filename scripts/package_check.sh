#!/usr/bin/env bash
# Makes the desktop game's Debian package and holds it against Debian's and
# AppStream's checkers: lintian (pedantic, failing on any error or warning), both metainfo
# validators and the desktop entry validator. The validators run without the network, so the
# addresses in the metainfo are checked for form only.
#   package_check.sh            builds the package's own tree, build/pkg
#   package_check.sh BUILD_DIR  packages a tree already built (the test command's build/release)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ge 1 ]; then
  build=$1
else
  build=build/pkg
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOOPS_TESTS=OFF -DHOOPS_BENCH=OFF \
    -DHOOPS_JAVA=OFF >/dev/null
  ninja -C "$build" -j "${HOOPS_JOBS:-$(nproc)}"
fi
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/hoops_*.deb)
echo "checking $deb"
# lintian says it would rather not run as root; the warning is about lintian, not the package.
lintian --pedantic --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2)
appstreamcli validate --pedantic --no-net --explain "$build/packaging/io.hoops.Hoops.metainfo.xml"
appstream-util validate --nonet "$build/packaging/io.hoops.Hoops.metainfo.xml" \
  2> >(grep -v 'running with root privileges' >&2)
desktop-file-validate packaging/io.hoops.Hoops.desktop
echo "package checks passed"
