#!/usr/bin/env bash
# The Debian package that CPack makes from the install rules
# (build/deb/ostrel_<version>_amd64.deb, which deb_install.sh then installs):
# its name carries its version; it holds the program, the help files, the
# shipped macros and the man page under /usr and nothing else; it declares a
# package for every library the program loads; and unpacked anywhere, its
# editor finds its own help.
. "$(dirname "$0")/lib.sh" "$1"

source_dir=${OSTREL_SOURCE_DIR:?the source tree}
build=$(dirname "$E2E_BIN")
rm -rf "$build/deb"
(cd "$build" && cpack -G DEB -B "$build/deb") >"$E2E_DIR/cpack.log" 2>&1 ||
  { cat "$E2E_DIR/cpack.log" >&2; e2e_fail "cpack failed"; }
debs=("$build"/deb/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || e2e_fail "cpack made no single package: ${debs[*]}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
e2e_expect_equal "package file" "$(basename "$deb")" "ostrel_${version}_amd64.deb"
e2e_expect_equal "package name" "$(dpkg-deb -f "$deb" Package)" ostrel
e2e_expect_equal "architecture" "$(dpkg-deb -f "$deb" Architecture)" amd64

expected=$( (
  echo usr/bin/ostrel
  echo usr/share/man/man1/ostrel.1
  (cd "$source_dir/help" && ls -- *.hlp) | sed 's|^|usr/share/ostrel/help/|'
  if [ -d "$source_dir/macros" ]; then
    (cd "$source_dir/macros" && find . -name '*.mac' | sed 's|^\./||') | sed 's|^|usr/share/ostrel/macros/|'
  fi
) | LC_ALL=C sort)
root=$E2E_DIR/root
dpkg-deb -x "$deb" "$root"
packed=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$packed" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$packed") >&2 || true
  e2e_fail "the package does not hold the expected files (- expected, + packed)"
fi

# Every library the program loads belongs to a package the package depends on.
depends=" $(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/,/ /g') "
while read -r library; do
  owner=""
  for path in "$library" "$(readlink -f "$library")" "/usr$library" "${library#/usr}"; do
    owner=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1) && [ -n "$owner" ] && break
  done
  [ -n "$owner" ] || e2e_fail "no package owns $library"
  case $depends in
    *" $owner "*) ;;
    *) e2e_fail "the program loads $library of $owner, which the package does not depend on ($depends)" ;;
  esac
done < <(ldd "$root/usr/bin/ostrel" | sed -n 's/.*=> \(\/[^ ]*\).*/\1/p; s/^[[:space:]]*\(\/[^ ]*\) (.*/\1/p')

# The user's guide names every package the package depends on beyond the C and
# C++ run-time libraries, so that someone installing it by hand knows them.
for package in $depends; do
  case $package in libc6 | libgcc-s1 | libstdc++6) continue ;; esac
  grep -qws -- "$package" "$source_dir/README.md" "$source_dir"/doc/*.md ||
    e2e_fail "the user's guide does not name $package, which the package depends on"
done

# Unpacked elsewhere, the program finds the help beside it.
e2e_small_file
E2E_BIN=$root/usr/bin/ostrel
e2e_start_line 80 25 "unset OSTRELHLP; \"\$E2E_BIN\" -nologo small.txt"
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_command "h C"
e2e_wait_row 0 "CHANGE Help                Trunc=511 Size=$(wc -l <"$source_dir/help/CHANGE.hlp") Line=1 Alt=0"
e2e_command "cancel"
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_pass
