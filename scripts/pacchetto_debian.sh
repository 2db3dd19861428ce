#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source and binary packages, as a Debian maintainer makes them:
# the upstream tarball from the tracked files (debian/ apart), then
# dpkg-buildpackage -us -uc as an ordinary user (as root, a user of the
# build's own is made for it), with only the Build-Depends installed; lintian
# on the source and the binary package fails the run on any error or
# warning and prints every tag it has. Leaves the packages in build-debian/.
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
bash "$RADICE/scripts/dipendenze.sh" debian
VERSIONE="$(dpkg-parsechangelog -l "$RADICE/debian/changelog" -S Version)"
A_MONTE="${VERSIONE%-*}"
B="$RADICE/build-debian"
rm -rf "$B"
mkdir -p "$B"

# The tracked files as they are in the tree (a local change included), in a
# tarball that is the same bytes for the same files.
git -C "$RADICE" ls-files -z -- . ':!:debian' ':!:debian/**' |
  tar -C "$RADICE" --null -T - --transform "s,^,boussinesq-$A_MONTE/," --sort=name --owner=0 --group=0 \
    --numeric-owner --mtime="@$(dpkg-parsechangelog -l "$RADICE/debian/changelog" -S Timestamp)" -cf - |
  xz -9 >"$B/boussinesq_$A_MONTE.orig.tar.xz"
tar -C "$B" -xJf "$B/boussinesq_$A_MONTE.orig.tar.xz"
cp -r "$RADICE/debian" "$B/boussinesq-$A_MONTE/"

if [ "$(id -u)" -eq 0 ]; then
  id costruttore >/dev/null 2>&1 || useradd --system --create-home --shell /bin/bash costruttore
  chown -R costruttore: "$B"
  COME=(runuser -u costruttore --)
else
  COME=()
fi
(cd "$B/boussinesq-$A_MONTE" && "${COME[@]}" dpkg-buildpackage -us -uc -rfakeroot -j"$(nproc)")

echo "== lintian"
MODIFICHE="$B/boussinesq_${VERSIONE}_$(dpkg --print-architecture).changes"
# Every tag, the informational and pedantic ones too, for the record; errors and warnings fail.
(cd "$B" && "${COME[@]}" lintian --info --display-info --pedantic "$MODIFICHE") || true
(cd "$B" && "${COME[@]}" lintian --fail-on error,warning "$MODIFICHE" >/dev/null) ||
  { echo "lintian: errori o avvertimenti" >&2; exit 1; }
ls -l "$B"/*.deb "$B"/*.dsc
