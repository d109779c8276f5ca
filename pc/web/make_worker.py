#!/usr/bin/env python3
"""Makes the site's service worker, SITE_DIR/worker.js, from its template: the list of the files
it keeps (each a path in SITE_DIR) and a hash of their names and bytes, so that any change of a
file the pages load is a new worker, which the browser then installs.
   make_worker.py TEMPLATE SITE_DIR FILE..."""
import hashlib
import json
import os
import sys


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    template, site, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    digest = hashlib.sha256()
    for name in files:
        with open("%s/%s" % (site, name), "rb") as f:
            data = f.read()
        digest.update(b"%s\0%d\0" % (name.encode(), len(data)) + data)
    with open(template) as f:
        text = f.read()
    text = text.replace("@BUILD@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    # Its comments stay in the source: every page's first load fetches the worker.
    text = "".join(line for line in text.splitlines(True) if not line.lstrip().startswith("//"))
    # Written whole, then put in place: a server never sends half a worker.
    with open("%s/worker.js.new" % site, "w") as out:
        out.write(text)
    os.replace("%s/worker.js.new" % site, "%s/worker.js" % site)


main()
