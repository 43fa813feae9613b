#!/usr/bin/env bash
# The browser tests of the web build (tests/web/browser.test.mjs): puppeteer-core, pinned in
# tests/web/package-lock.json and installed there on first use (no browser download), drives the
# machine's chromium against the built site.
#
#   tools/web/test-browser.sh SITE NATIVE_BUILD
set -euo pipefail
site="$(cd "$1" && pwd)"
native_build="$(cd "$2" && pwd)"
tests="$(cd "$(dirname "$0")/../../tests/web" && pwd)"

if [ ! -d "$tests/node_modules/puppeteer-core" ]; then
  (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
export SNACK_WEB_SITE="$site" SNACK_NATIVE="$native_build/snackstand" SNACK_WEB_REPORT="$site/../browser-report.json"
# One file, its tests in order; a hung browser ends the run instead of the CI's clock.
cd "$tests" && timeout 900 node --test --test-timeout=400000 browser.test.mjs
