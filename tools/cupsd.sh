# Sourced: a private CUPS daemon for the print tests, nothing of the machine's own printing set-up touched.
# start_cupsd [--no-queue]: makes a folder (0711: a cupsd started as root runs its filters as user lp, who must
# reach the queue's files), starts cupsd there listening only on a unix socket, and points this shell's clients at
# it: CUPS_SERVER, HOME (so no ~/.cups/lpoptions of the user applies), LPDEST and PRINTER unset. Unless --no-queue
# is given it adds the default queue (cupsd_add_queue). The daemon is stopped and the folder removed when the shell
# exits, on every path, or by stop_cupsd.
# cupsd_configure DIR: what start_cupsd writes into its folder (the configuration, the PPD, the subfolders), for
# a program that starts a cupsd of its own there: cupsd -f -c DIR/cupsd.conf -s DIR/cups-files.conf, listening
# on DIR/cups.sock (the print fault tests do, to stop and kill a daemon no other test uses).
# cupsd_add_queue [NAME]: a file: queue (default name Velmorin) whose PPD passes the submitted PDF through
# unchanged to $VELMORIN_CUPSD_DIR/NAME.pdf (A4, printable area 18 36 577 806 pt, 300 dpi), set as the default.
velmorin_tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$velmorin_tools_dir/on_exit.sh"

start_cupsd() {
  local dir
  dir=$(mktemp -d /tmp/velmorin-cupsd.XXXXXX)
  VELMORIN_CUPSD_DIR=$dir
  VELMORIN_CUPSD_PID=
  on_exit stop_cupsd
  cupsd_configure "$dir"
  export CUPS_SERVER="$dir/cups.sock"
  export HOME="$dir/home"
  export VELMORIN_CUPSD_DIR
  unset LPDEST PRINTER
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  VELMORIN_CUPSD_PID=$!
  local i
  for i in $(seq 1 200); do
    cupsd_answers && break
    if ! kill -0 "$VELMORIN_CUPSD_PID" 2>/dev/null; then
      cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null >&2
      echo "cupsd.sh: the private cupsd did not start" >&2
      return 1
    fi
    sleep 0.05
  done
  cupsd_answers || { echo "cupsd.sh: the private cupsd does not answer" >&2; return 1; }
  [ "${1:-}" = "--no-queue" ] || cupsd_add_queue
}

cupsd_configure() {
  local dir=$1
  chmod 0711 "$dir"
  mkdir -p "$dir/cache" "$dir/spool" "$dir/tmp" "$dir/state" "$dir/log" "$dir/home"
  chmod 0755 "$dir/home"
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice Yes
SyncOnClose No
CONF
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing Off
WebInterface No
DefaultAuthType None
DirtyCleanInterval 0
MaxJobs 0
LogLevel warn
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/passthru.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PASSTHRU.PPD"
*Manufacturer: "Velmorin"
*Product: "(Velmorin test queue)"
*ModelName: "Velmorin PDF pass-through"
*ShortNickName: "Velmorin PDF pass-through"
*NickName: "Velmorin PDF pass-through"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: 300dpi
*Resolution 300dpi/300 dpi: "<</HWResolution[300 300]>>setpagedevice"
*CloseUI: *Resolution
PPD
  chmod 0644 "$dir/passthru.ppd"
}

# lpstat -r ends with status 0 whether the scheduler runs or not: its words tell.
cupsd_answers() { LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; }

cupsd_add_queue() {
  local name=${1:-Velmorin}
  lpadmin -p "$name" -E -v "file:$VELMORIN_CUPSD_DIR/$name.pdf" -P "$VELMORIN_CUPSD_DIR/passthru.ppd" 2>/dev/null
  lpadmin -d "$name"
}

stop_cupsd() {
  if [ -n "${VELMORIN_CUPSD_PID:-}" ]; then
    # A daemon a test stopped (SIGSTOP) acts on SIGTERM only once it goes on.
    kill -CONT "$VELMORIN_CUPSD_PID" 2>/dev/null || true
    kill "$VELMORIN_CUPSD_PID" 2>/dev/null || true
    wait "$VELMORIN_CUPSD_PID" 2>/dev/null || true
    VELMORIN_CUPSD_PID=
  fi
  if [ -n "${VELMORIN_CUPSD_DIR:-}" ]; then
    rm -rf "$VELMORIN_CUPSD_DIR"
    VELMORIN_CUPSD_DIR=
  fi
}
