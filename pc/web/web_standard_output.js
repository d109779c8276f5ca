// The C library's standard output for a program on the page, linked in with --js-library.
// Emscripten's C library (musl) keeps stdout a constant stream, so it cannot be swapped for the
// PC's as on Linux; its bytes all end in the host's fd_write, which this takes over. Once the
// program has asked for the PC's standard output (web_take_standard_output, which conio does
// before main), what it writes to fd 1 goes to that function of the program, which hands it to
// the PC: on the screen at the cursor, as in a terminal. Anything else, and fd 1 before that, goes
// to the browser's console as emscripten sends it.
mergeInto(LibraryManager.library, {
  $standardOutput: { writer: 0 },

  web_take_standard_output__deps: ['$standardOutput'],
  web_take_standard_output: function (writer) {
    standardOutput.writer = writer;
  },

  fd_write__deps: ['$standardOutput', '$SYSCALLS', '$getWasmTableEntry'],
  fd_write: function (fd, iov, iovcnt, pnum) {
    let written = 0;
    for (let i = 0; i < iovcnt; ++i) {
      const at = HEAPU32[(iov >> 2) + 2 * i];
      const count = HEAPU32[(iov >> 2) + 2 * i + 1];
      if (fd === 1 && standardOutput.writer) {
        getWasmTableEntry(standardOutput.writer)(at, count);
      } else {
        for (let j = 0; j < count; ++j) SYSCALLS.printChar(fd, HEAPU8[at + j]);
      }
      written += count;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
});
