#!/usr/bin/env bash
# The package that deb_package.sh made, installed as a user would
# (`apt install ./ostrel_<version>_amd64.deb`): the editor runs from any
# directory as `ostrel`, shows its help from /usr/share/ostrel/help, `man
# ostrel` finds its page; removed again, it leaves nothing behind. The test
# removes what it installed whatever happens. It needs root, and it leaves a
# machine alone that has an ostrel package of its own: there it is skipped,
# saying why. Runs of it on one machine take turns.
. "$(dirname "$0")/lib.sh" "$1"

source_dir=${OSTREL_SOURCE_DIR:?the source tree}
build=$(dirname "$E2E_BIN")
debs=("$build"/deb/ostrel_*_amd64.deb)
[ -f "${debs[0]}" ] || e2e_fail "no package in $build/deb: deb_package.sh makes it"
deb=${debs[0]}

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing a package needs root"
  exit 77
fi
exec 9>"${TMPDIR:-/tmp}/ostrel-deb-install.lock"
flock -w 240 9 || e2e_fail "another run kept the install lock for four minutes"
if dpkg-query -W -f='${Status}' ostrel 2>/dev/null | grep -q ' installed$'; then
  echo "SKIP: an ostrel package is installed on this machine already; it is left as it is"
  exit 77
fi

export DEBIAN_FRONTEND=noninteractive
apt_quiet() { apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" >>"$E2E_DIR/apt.log" 2>&1; }
remove_package() {
  if dpkg-query -W -f='${Status}' ostrel 2>/dev/null | grep -q ' installed$'; then
    apt_quiet purge ostrel || true
  fi
  e2e_cleanup
}
trap remove_package EXIT

apt_quiet install "$deb" || { cat "$E2E_DIR/apt.log" >&2; e2e_fail "apt-get install $deb failed"; }
dpkg -L ostrel >"$E2E_DIR/files"
[ "$(command -v ostrel)" = /usr/bin/ostrel ] || e2e_fail "ostrel is not on PATH as /usr/bin/ostrel"
[ "$(man -w ostrel)" = /usr/share/man/man1/ostrel.1 ] || e2e_fail "man does not find the page: $(man -w ostrel 2>&1)"
cmp -s "$source_dir/help/main.hlp" /usr/share/ostrel/help/main.hlp || e2e_fail "the installed main.hlp differs"

e2e_small_file
e2e_start_line 80 25 "unset OSTRELHLP; ostrel -nologo small.txt"
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_command "h"
e2e_wait_row 0 "Editor General Help        Trunc=511 Size=$(wc -l <"$source_dir/help/main.hlp") Line=1 Alt=0"
e2e_wait_row 2 "$(head -1 "$source_dir/help/main.hlp")"
e2e_command "cancel"
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0

apt_quiet purge ostrel || { cat "$E2E_DIR/apt.log" >&2; e2e_fail "apt-get purge ostrel failed"; }
if dpkg-query -W -f='${Status}' ostrel 2>/dev/null | grep -q ' installed$'; then
  e2e_fail "ostrel is still installed"
fi
# Nothing of it is left: no file, and no folder of its own.
while read -r path; do
  case $path in
    /. | /usr | /usr/bin | /usr/share | /usr/share/man | /usr/share/man/man1) continue ;;
  esac
  [ ! -e "$path" ] || e2e_fail "$path is left after the package was removed"
done <"$E2E_DIR/files"
[ ! -e /usr/share/ostrel ] || e2e_fail "/usr/share/ostrel is left"
e2e_pass
