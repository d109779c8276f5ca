// Boards shared by a link: the working file's 2050 bytes compressed (deflate-raw) in the link's
// fragment, as #b= then the form's version, then base64url. A page opened with such a link shows
// what it holds and loads it only when asked (the stored working file offered for download
// first); "Copy link" gives the link of the stored one. A link is outside input: its bytes are
// shown as text and nothing else, and one that inflates past 2050 bytes is refused unread.

(function () {
  'use strict';
  if (document.body.dataset.files !== 'yes') return;
  const page = zokPage.files;
  const size = 2050, head = 50, version = '1', mark = '#b=';

  // ---- The form -----------------------------------------------------------------------------

  function toBase64url(bytes) {
    return page.encode(bytes).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  async function squeezed(bytes, format) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream(format));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The compressed bytes given to the inflater a few at a time: it inflates each piece it is
  // given whole, ahead of any reading, and deflate makes at most about a thousand times its
  // input, so that no more than some kilobytes are ever inflated past what is counted below.
  const piece = 16;
  function inPieces(bytes) {
    let at = 0;
    return new ReadableStream({
      pull(controller) {
        if (at >= bytes.length) {
          controller.close();
          return;
        }
        controller.enqueue(bytes.slice(at, at + piece));
        at += piece;
      },
    }, { highWaterMark: 0 });
  }

  // The bytes a compressed stream holds, or a reason it holds no working file. Reading stops
  // past the working file's size, so that a small link cannot fill the memory.
  async function inflated(bytes) {
    const reader = inPieces(bytes).pipeThrough(new DecompressionStream('deflate-raw'))
      .getReader();
    const all = new Uint8Array(size);
    let length = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (length + value.length > size) {
          reader.cancel().catch(() => {});
          return { why: `it holds more than the ${size} bytes of a working file` };
        }
        all.set(value, length);
        length += value.length;
      }
    } catch (e) {
      return { why: 'it is cut short or damaged' };
    }
    if (length !== size) return { why: `it holds ${length} bytes, not the ${size} of a working file` };
    return { bytes: all };
  }

  // A fragment of the form as the working file's bytes, or why not.
  async function fromFragment(fragment) {
    const body = fragment.slice(mark.length);
    if (body.length === 0) return { why: 'it is empty' };
    if (body[0] !== version) return { why: `its form (version ${JSON.stringify(body[0])}) is ` +
                                            'not one this page knows' };
    const text = body.slice(1);
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) {
      return { why: 'it has characters (or a length) that no link of boards has' };
    }
    const padded = text.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((text.length + 3) % 4);
    let bytes;
    try {
      bytes = page.decode(padded);
    } catch (e) {
      return { why: 'it has characters that no link of boards has' };
    }
    return inflated(bytes);
  }

  async function linkOf(bytes) {
    const base = location.href.replace(/#.*$/, '');
    return base + mark + version + toBase64url(await squeezed(bytes, 'deflate-raw'));
  }

  // ---- The page -----------------------------------------------------------------------------

  const panel = document.getElementById('link');

  // The ten boards as text: a row of each board beside the others, # filled and . empty.
  function picture(bytes) {
    const lines = [Array.from('0123456789', (n) => `board ${n}   `).join(' ')];
    for (let y = 0; y < 20; ++y) {
      const row = [];
      for (let n = 0; n < 10; ++n) {
        let cells = '';
        for (let x = 0; x < 10; ++x) cells += bytes[head + n * 200 + y * 10 + x] ? '#' : '.';
        row.push(cells);
      }
      lines.push(row.join(' '));
    }
    return lines.join('\n');
  }

  function button(label, id, what) {
    const b = document.createElement('button');
    b.type = 'button';
    b.id = id;
    b.textContent = label;
    b.addEventListener('click', what);
    panel.appendChild(b);
    return b;
  }

  function line(text, tag = 'p') {
    const element = document.createElement(tag);
    element.textContent = text;
    panel.appendChild(element);
    return element;
  }

  function forget() {
    history.replaceState(null, '', location.href.replace(/#.*$/, ''));
    panel.textContent = '';
  }

  // A page opened with a link: what it holds, and the choice.
  async function offer() {
    if (!location.hash.startsWith(mark)) return;
    const got = await fromFragment(location.hash);
    panel.textContent = '';
    if (!got.bytes) {
      line(`This page's link holds no boards that can be read: ${got.why}. Nothing was kept.`)
        .id = 'link-problem';
      button('Close', 'link-close', forget);
      return;
    }
    const header = String.fromCharCode(...got.bytes.subarray(0, head - 1));
    line('This page\'s link holds a working file, ZOK.BE2, with the header "' + header + '":');
    line(picture(got.bytes), 'pre').id = 'link-boards';
    // Only a file there before the program started (and made a blank one) is worth keeping.
    if (page.keptBeforeStart('ZOK.BE2')) {
      line('Loading it replaces the ZOK.BE2 kept in this browser: download that one first to ' +
           'keep it.');
      button('Download the kept ZOK.BE2', 'link-download', () => page.download('ZOK.BE2'));
    }
    button('Load the link\'s boards', 'link-load', () => {
      if (!page.restartAsked()) return;
      if (!page.put('ZOK.BE2', page.encode(got.bytes))) {
        line('The browser\'s storage is full: the kept ZOK.BE2 stays.');
        return;
      }
      history.replaceState(null, '', location.href.replace(/#.*$/, ''));
      page.restart(true);
    });
    button('Not now', 'link-close', forget);
  }

  async function copy() {
    const bytes = page.stored('ZOK.BE2');
    const shown = document.getElementById('link-copied');
    if (!bytes) {
      shown.value = '';
      shown.placeholder = 'No ZOK.BE2 is kept yet: save with F2 first.';
      return;
    }
    shown.value = await linkOf(bytes);
    shown.select();
    try {
      await navigator.clipboard.writeText(shown.value);
    } catch (e) {
      // Where the clipboard is not the page's, the link stands selected in its field.
    }
  }

  document.getElementById('copy-link').addEventListener('click', copy);
  window.addEventListener('hashchange', offer);
  offer();
})();
