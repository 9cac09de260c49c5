#!/usr/bin/env bash
# Starts a CUPS print queue that writes every job to a PDF file, for the tests
# that print through the real print path (purchase order, property tag,
# barcode label). Installs CUPS when it is missing, starts the scheduler when
# it is not running, adds the queue and makes it the default printer. Quick
# and harmless when all of that is already done.
#   tools/print-test-queue.sh start [FOLDER]   prints the FA_PRINT_* variables to export
#   tools/print-test-queue.sh stop             removes the queue (the scheduler keeps running)
# The queue is raw: the PDF that Qt sends is written unchanged, one file per
# job, named job-<id>.pdf, in FOLDER (default /var/spool/fa-print-test).
set -euo pipefail
action=${1:?start or stop}
queue=FA-PDF-TEST
backend=/usr/lib/cups/backend/fa-pdf
SUDO=$([ "$(id -u)" = 0 ] || echo sudo)

scheduler_running() { lpstat -r 2>/dev/null | grep -q 'is running'; }

case "$action" in
  start)
    folder=${2:-/var/spool/fa-print-test}
    if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
      $SUDO apt-get update -qq >&2
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
        cups-daemon cups-client >&2
    fi
    # The backend: CUPS runs it as the user lp for each job, with the job's
    # file as the sixth argument or the data on standard input. The file is
    # written aside and renamed, so a reader never sees half a job.
    if [ ! -x "$backend" ]; then
      $SUDO tee "$backend" >/dev/null <<'EOF'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct fa-pdf "Unknown" "PDF files of the test print queue"'
  exit 0
fi
dir=${DEVICE_URI#fa-pdf:}
tmp="$dir/.job-$1"
if [ $# -ge 6 ]; then cat "$6" >"$tmp"; else cat >"$tmp"; fi || exit 1
chmod 644 "$tmp" && mv "$tmp" "$dir/job-$1.pdf"
EOF
      $SUDO chmod 755 "$backend"
    fi
    $SUDO mkdir -p "$folder"
    $SUDO chown lp "$folder" 2>/dev/null || $SUDO chmod 1777 "$folder"
    if ! scheduler_running; then
      $SUDO mkdir -p /run/cups
      $SUDO cupsd
      for _ in $(seq 50); do scheduler_running && break; sleep 0.1; done
    fi
    if ! lpstat -v "$queue" 2>/dev/null | grep -q "fa-pdf:$folder\$"; then
      # A raw queue: CUPS warns that raw queues are deprecated; they still print.
      $SUDO lpadmin -p "$queue" -v "fa-pdf:$folder" -m raw -E 2>/dev/null
    fi
    $SUDO lpadmin -d "$queue" >/dev/null
    echo "export FA_PRINT_QUEUE=$queue FA_PRINT_OUTPUT=$folder"
    ;;
  stop)
    if scheduler_running; then $SUDO lpadmin -x "$queue" 2>/dev/null || true; fi
    ;;
  *) echo "usage: $0 start [FOLDER] | stop" >&2; exit 2 ;;
esac
