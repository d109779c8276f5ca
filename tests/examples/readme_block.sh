#!/bin/sh
# Prints a fenced block of a Markdown file as it stands: the first block of the language given
# whose text holds the pattern (a fixed string), so that a test builds a README's snippets as
# written and they cannot drift from what is tested. Fails when there is none.
#   tests/examples/readme_block.sh FILE LANGUAGE PATTERN
set -eu
awk -v language="$2" -v pattern="$3" '
    !inside && $0 == "```" language { inside = 1; text = ""; next }
    inside && $0 == "```" {
        inside = 0
        if (index(text, pattern) > 0) { printf "%s", text; found = 1; exit }
        next
    }
    inside { text = text $0 "\n" }
    END { exit found ? 0 : 1 }
' "$1" || { echo "$1: no $2 block holding \"$3\"" >&2; exit 1; }
