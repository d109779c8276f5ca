// A static web server for the pages, on 127.0.0.1 only: what `make web-serve` runs and what the
// browser tests serve the pages with. Any other static server serves them as well.
//   node pc/web/serve.mjs DIRECTORY [PORT]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the files of a directory (nothing above it) until closed; the address ends in '/'.
// log(path, status), when given, hears of every request answered.
export async function serve(directory, port = 0, log = null) {
  const server = createServer(async (request, response) => {
    const asked = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let path = normalize(asked);
    if (path.endsWith('/')) path += 'index.html';
    let status = 200;
    try {
      const body = await readFile(join(directory, path));
      // The browser may keep a file but asks each time whether it is still the one (a new build
      // shows at once); the service worker keeps them for the pages offline.
      response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache' });
      response.end(body);
    } catch {
      status = 404;
      response.writeHead(404);
      response.end();
    }
    if (log) log(asked, status);
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [directory, port] = process.argv.slice(2);
  if (!directory) {
    console.error('usage: serve.mjs DIRECTORY [PORT]');
    process.exit(2);
  }
  const site = await serve(directory, Number(port || 8017));
  // Ctrl-C is the way to stop it, so a normal end (and make says nothing of an error); taken
  // before the address is told, since whoever reads it may press Ctrl-C at once.
  process.on('SIGINT', () => {
    console.log('Stopped.');
    process.exit(0);
  });
  console.log(`Serving ${directory} at ${site.url} (the editor) and ${site.url}demo.html ` +
              '(the demo); Ctrl-C stops.');
}
