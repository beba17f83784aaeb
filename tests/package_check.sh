#!/bin/sh
# The package as a seller installs it: lists it, checks that it holds the
# program, its manual page and documentation, that its program writes what
# the one built writes, that it and the manual page show the package's
# version, that the demo stock arrives byte for byte (CR LF kept), and that
# lintian finds no error or warning in it.
#
#   tests/package_check.sh PACKAGE SHIPPED_PROGRAM
set -eu
package=$1 shipped=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tomedesk-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package_check: $*" >&2; exit 1; }

command -v lintian >/dev/null || fail "lintian is missing (apt-get install lintian)"
dpkg-deb -I "$package"
dpkg-deb -c "$package" | tee "$work/contents"
docs=usr/share/doc/tomedesk
for path in usr/bin/tomedesk usr/share/man/man1/tomedesk.1.gz $docs/copyright $docs/changelog.gz \
    $docs/upload_format.md $docs/examples/demo/tomedesk.inp; do
  grep -q " \./$path\$" "$work/contents" || fail "$package lacks /$path"
done

dpkg-deb -x "$package" "$work/root"
diff -r "$root/examples/demo" "$work/root/$docs/examples/demo" >/dev/null ||
  fail "the demo stock in $package differs from examples/demo"
version=$(dpkg-deb -f "$package" Version)
[ "$("$work/root/usr/bin/tomedesk" --version)" = "tomedesk $version" ] ||
  fail "the packaged program does not show the package's version $version"
gzip -dc "$work/root/usr/share/man/man1/tomedesk.1.gz" | grep -q "^\.TH .*\"TOMEDESK $version\"" ||
  fail "the packaged manual page does not name the package's version $version"
for program in shipped packaged; do
  cp -R "$root/examples/demo" "$work/demo-$program"
done
(cd "$work/demo-shipped" && "$shipped" >console.txt 2>hints.txt)
(cd "$work/demo-packaged" && "$work/root/usr/bin/tomedesk" >console.txt 2>hints.txt)
diff -r "$work/demo-shipped" "$work/demo-packaged" >/dev/null ||
  fail "the packaged program writes other bytes than $shipped on the demo"

# Run as root (as in CI), lintian says on standard error that it would
# rather not be: that line is dropped, its findings are not.
lintian --fail-on error,warning "$package" 2>"$work/lintian.err" || {
  cat "$work/lintian.err" >&2; fail "lintian finds errors or warnings in $package"; }
grep -v 'running with root privileges is not recommended' "$work/lintian.err" >&2 || true
echo "package_check: $package holds what it should, and lintian finds no error or warning"
