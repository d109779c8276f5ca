#!/usr/bin/env python3
"""Makes the site's page.js: the page's scripts one after another, as a browser is sent them.
The comments that stand on lines of their own, the indentation and the blank lines are left out
(a third of what would be sent, compressed); everything else is kept as written, so that an error
in the browser still points at code that reads as the source does.
   make_page_script.py OUT.js SCRIPT.js..."""
import sys


def lines_sent(text):
    for line in text.splitlines():
        code = line.strip()
        # (No string of the scripts spans lines, so a line that starts a comment is one.)
        if code and not code.startswith('//'):
            yield code


def main():
    out, scripts = sys.argv[1], sys.argv[2:]
    sent = []
    for script in scripts:
        with open(script, encoding='utf-8') as f:
            sent.extend(lines_sent(f.read()))
    with open(out, 'w', encoding='utf-8') as f:
        f.write('\n'.join(sent) + '\n')


if __name__ == '__main__':
    main()
