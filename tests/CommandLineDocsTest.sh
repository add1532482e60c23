#!/usr/bin/env bash
# `fourfold --help`, the manual page fourfold(6) and the command-line page of
# the docs name the same options with the same arguments and the same exit
# statuses, and the manual page renders without a warning.
#   CommandLineDocsTest.sh GAME MAN_PAGE DOCS_PAGE
set -euo pipefail
game="$1"
man_page="$2"
docs="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# "--data-dir DIR" for every option, one a line, sorted.
"$game" --help >"$work/help.txt"
sed -nE 's/^  (--[a-z-]+( [^ ]+)?)( .*)?$/\1/p' "$work/help.txt" | sort >"$work/help-options"
# Roff's \fB…\fR and \- back to plain text, after each .TP of OPTIONS.
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$man_page" | grep -A1 '^\.TP' | grep '^\\fB' |
  sed -E 's/\\f[BIR]//g; s/\\-/-/g' | sort >"$work/man-options"
# The page's option table: | `--data-dir DIR` | meaning |
sed -nE 's/^\| `((-h, )?--[^`]+)` \|.*/\1/p' "$docs" | sed 's/\\|/|/g' | sort >"$work/docs-options"
[ -s "$work/help-options" ] || fail "no options found in --help"
diff -u "$work/help-options" "$work/man-options" >&2 || fail "--help and the manual page name different options"
diff -u "$work/help-options" "$work/docs-options" >&2 || fail "--help and $docs name different options"

sed -n '/^exit status:/,$p' "$work/help.txt" | sed -nE 's/^  ([0-9]+) .*/\1/p' | sort -n >"$work/help-codes"
sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$man_page" | grep -A1 '^\.TP' | grep -E '^[0-9]+$' | sort -n >"$work/man-codes"
sed -nE 's/^\| ([0-9]+) \|.*/\1/p' "$docs" | sort -n >"$work/docs-codes"
[ -s "$work/help-codes" ] || fail "no exit statuses found in --help"
diff -u "$work/help-codes" "$work/man-codes" >&2 || fail "--help and the manual page list different exit statuses"
diff -u "$work/help-codes" "$work/docs-codes" >&2 || fail "--help and $docs list different exit statuses"

if command -v man >/dev/null; then
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
fi
echo "--help, the manual page and $(basename "$docs") agree on $(wc -l <"$work/help-options") options and $(wc -l <"$work/help-codes") exit statuses"
