// What a browser fetches for the site's pages and how many bytes of it cross the network: the
// service worker and every file it keeps (the first load of either page fetches them all), each
// as a web server sends it, gzip-compressed at level 9 (Node's zlib), but the PNG icons as they
// are (already compressed). `make web` prints it (scripts/web-size); the bench (bench/web) counts
// the same.
//   node pc/web/site_size.mjs SITE_DIR
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

export const limit = 64 * 1024;

// [{ name, bytes, sent }] for each file, the worker first, then its files in its order.
export async function siteSizes(directory) {
  const worker = await readFile(join(directory, 'worker.js'), 'utf8');
  const kept = worker.match(/^const files = (\[.*\]);$/m);
  if (!kept) throw new Error(`${directory}/worker.js has no list of files`);
  const sizes = [];
  for (const name of ['worker.js', ...JSON.parse(kept[1])]) {
    const data = await readFile(join(directory, name));
    const sent = name.endsWith('.png') ? data.length : gzipSync(data, { level: 9 }).length;
    sizes.push({ name, bytes: data.length, sent });
  }
  return sizes;
}

export const total = (sizes) => sizes.reduce((sum, file) => sum + file.sent, 0);

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const directory = process.argv[2] || 'build-web';
  const sizes = await siteSizes(directory);
  for (const { name, bytes, sent } of sizes) {
    const how = name.endsWith('.png') ? 'as it is' : 'gzip, level 9';
    console.log(`  ${name.padEnd(21)} ${String(bytes).padStart(6)} bytes, ` +
                `${String(sent).padStart(6)} sent (${how})`);
  }
  const all = total(sizes);
  console.log(`Everything the pages load: ${all} bytes sent in ${sizes.length} files ` +
              `(limit ${limit})`);
  if (all > limit) {
    console.error(`web-size: ${all - limit} bytes over the limit`);
    process.exitCode = 1;
  }
}
