#!/usr/bin/env bash
# Starts the desktop program under a virtual X server and saves a screenshot.
# Usage: tools/screenshot.sh OUT.png [program arguments...]
set -euo pipefail
out=$(realpath -m "$1"); shift
build=${BUILD_DIR:-build}
cat > /tmp/rillenhof-shot.sh <<INNER
#!/usr/bin/env bash
"$build/bin/rillenhof" $* &
pid=\$!
"$build/bin/grab-screen" "$out" ${SHOT_DELAY_MS:-2500}
kill \$pid 2>/dev/null || true
INNER
chmod +x /tmp/rillenhof-shot.sh
xvfb-run -a -s "-screen 0 1280x800x24" /tmp/rillenhof-shot.sh
