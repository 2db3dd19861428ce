#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Qt Test program (with its arguments) on a real X server, for what the
# offscreen platform does not have: a clipboard that knows who owns it.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
"$@"
