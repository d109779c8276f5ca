# The two everyday commands: `make run` (and a plain `make`) builds every program, zokedit,
# zokboards and the toolkit's demo zokdemo, and starts the editor in the current directory;
# `make test` builds and runs every test. Both install missing Debian packages first.
# `make programs` is the build of `make run` alone.
# `make check` is the inner loop: the unit, terminal, web host and end-to-end tests on Linux alone
# (no DOS build, no DOSBox, no browser), in seconds.
# `make dos` builds ZOKEDIT.COM and the toolkit for DOS in build-dos/ and prints the size;
# `make web` builds the pages of the web front in build-web/, `make web-serve` serves them;
# `make web-toolkit` installs the toolkit for a program's own page in build-web-toolkit/.
# `make windows` builds the Windows programs, their zip and the toolkit for mingw-w64 programs in
# build-windows/.
BUILD ?= build
DOS_BUILD ?= build-dos
WINDOWS_BUILD ?= build-windows
WEB_SITE ?= build-web
WEB_BUILD ?= $(BUILD)-web-tree
WEB_TOOLKIT ?= build-web-toolkit
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: run programs test check build bench package package-check pictures clean dos dos-pace \
	web web-serve web-toolkit windows

run: programs
	@$(BUILD)/zokedit

# Every program a build without the tests makes, zokedit, zokboards and zokdemo, not the editor
# alone: the README sends a newcomer to all three in build/ after `make run`.
programs:
	@scripts/install-deps run
	@cmake -S . -B $(BUILD) -DZOKEDIT_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) >/dev/null

# The tests include the DOS programs run in DOSBox, the pages run in Chromium (the README's own
# page built on the web toolkit among them) and the Windows programs run in Wine, so the DOS,
# web and Windows builds come first.
build: dos web web-toolkit windows
	@scripts/install-deps test
	cmake -S . -B $(BUILD) -DZOKEDIT_TESTS=ON -DZOKEDIT_WERROR=ON \
	    -DZOKEDIT_DOS_PROGRAMS=$(CURDIR)/$(DOS_BUILD) -DZOKEDIT_WEB_SITE=$(CURDIR)/$(WEB_SITE) \
	    -DZOKEDIT_WINDOWS_PROGRAMS=$(CURDIR)/$(WINDOWS_BUILD) \
	    -DZOKEDIT_WEB_TESTS=$(CURDIR)/$(WEB_BUILD)/tests $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The test labels are set in tests/CMakeLists.txt (zokboards in tests/zokboards/); the DOS, fault,
# packaging and man page tests have none of these four. The storm and the kills run shorter here (make test runs them at
# their full length), so that the loop takes seconds.
CHECK_TARGETS = unit_tests terminal_tests web_tests e2e_tests zokboards_tests
CHECK_ENVIRONMENT = ZOKEDIT_STORM_SECONDS=2 ZOKEDIT_CRASH_KILLS=30
check:
	@scripts/install-deps test
	cmake -S . -B $(BUILD) -DZOKEDIT_TESTS=ON -DZOKEDIT_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target $(CHECK_TARGETS)
	cd $(BUILD) && $(CHECK_ENVIRONMENT) ctest --output-on-failure -j $(JOBS) \
	    -L '^(unit|terminal|web|e2e|zokboards)$$'

# Speed of the toolkit's drawing and of the terminal renderer (Google Benchmark), then the editor
# beside its peers (ncurses, termbox, S-Lang, libtickit) on the same sessions in one table,
# zokboards against cat, the window openings' pace in DOSBox, and the web front's transfer size,
# start and keys per second in Chromium; optimised build.
BENCH_BIN = $(BUILD)-bench/bench
bench: dos web
	@scripts/install-deps bench
	cmake -S . -B $(BUILD)-bench -DZOKEDIT_TESTS=OFF -DZOKEDIT_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-bench -j $(JOBS)
	$(BENCH_BIN)/toolkit_bench
	$(BENCH_BIN)/renderer_bench
	$(BENCH_BIN)/compare_with_peers $(BUILD)-bench/zokedit \
	    $(BENCH_BIN)/window_openings_wall $(BENCH_BIN)/window_openings_nominal \
	    ncurses=$(BENCH_BIN)/peers/ncurses_peer termbox=$(BENCH_BIN)/peers/termbox_peer \
	    S-Lang=$(BENCH_BIN)/peers/slang_peer tickit=$(BENCH_BIN)/peers/tickit_peer
	$(BENCH_BIN)/zokboards_vs_cat $(BUILD)-bench/zokboards/zokboards
	$(BENCH_BIN)/console_bytes_per_key
	$(BENCH_BIN)/dos/dos_pace $(CURDIR)/$(DOS_BUILD)
	node bench/web/web_bench.mjs $(WEB_SITE)

# Debian packages of the programs (zokedit, zokdemo) and of the toolkit for developers, built for
# /usr in $(BUILD)-package; package-check unpacks them and builds the consumer project on them.
package:
	@scripts/install-deps package
	cmake -S . -B $(BUILD)-package -DZOKEDIT_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(BUILD)-package -j $(JOBS)
	rm -f $(BUILD)-package/*.deb
	cd $(BUILD)-package && cpack -G DEB
	@ls $(BUILD)-package/*.deb

package-check: package
	scripts/check-packages $(BUILD)-package

# The README's pictures in docs/pictures/, made again from the real programs and pages.
pictures: web
	@BUILD=$(BUILD) JOBS=$(JOBS) WEB_SITE=$(WEB_SITE) WEB_TESTS=$(WEB_BUILD)/tests \
	    scripts/make-pictures

# The pace of each window opening in DOSBox against its nominal waits.
dos-pace: dos
	@scripts/install-deps bench
	cmake -S . -B $(BUILD)-bench -DZOKEDIT_TESTS=OFF -DZOKEDIT_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-bench -j $(JOBS) --target dos_pace
	$(BUILD)-bench/bench/dos/dos_pace $(CURDIR)/$(DOS_BUILD)

# The cross build: the same console and editor targets for DOS, the .COM programs, and the
# toolkit for DOS programs (library and headers) in $(DOS_BUILD)/toolkit.
dos:
	@scripts/install-deps dos
	@cmake -S . -B $(DOS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/pc/dos/toolchain.cmake \
	    -DZOKEDIT_WERROR=ON >/dev/null
	@cmake --build $(DOS_BUILD) -j $(JOBS) >/dev/null
	@cmake --install $(DOS_BUILD) --prefix $(CURDIR)/$(DOS_BUILD)/toolkit >/dev/null
	@scripts/dos-size $(DOS_BUILD)

# The web front: console/ and editor/ as WebAssembly with Debian's emscripten, the pages and
# their programs in $(WEB_SITE) (all a static web server needs), the test pages in $(WEB_BUILD).
# Emscripten's JS optimiser takes Debian's acorn from NODE_PATH.
web:
	@scripts/install-deps web
	@mkdir -p $(WEB_BUILD)
	@(NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DZOKEDIT_WEB=ON \
	    -DZOKEDIT_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DZOKEDIT_WEB_SITE=$(CURDIR)/$(WEB_SITE) && \
	    NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)) >$(WEB_BUILD)/make.log 2>&1 \
	    || { cat $(WEB_BUILD)/make.log; exit 1; }
	@scripts/web-size $(WEB_SITE)

# The Windows programs with Debian's mingw-w64, static (no DLL to ship), the zip for Windows
# users, the programs the Windows tests run under Wine, in $(WINDOWS_BUILD), and the toolkit for
# mingw-w64 programs (libraries, headers, toolchain file) in $(WINDOWS_BUILD)/toolkit.
windows:
	@scripts/install-deps windows
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/pc/windows/toolchain.cmake \
	    -DZOKEDIT_WERROR=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) >$(WINDOWS_BUILD)/make.log 2>&1 \
	    || { cat $(WINDOWS_BUILD)/make.log; exit 1; }
	@cmake --install $(WINDOWS_BUILD) --prefix $(CURDIR)/$(WINDOWS_BUILD)/toolkit >/dev/null
	@scripts/windows-size $(WINDOWS_BUILD)

# The toolkit for a program's own web page, as `cmake --install` of the web build puts it below
# any prefix: the recipe of docs/web.md (your own program on a web page) builds on it with emcmake.
web-toolkit: web
	@cmake --install $(WEB_BUILD) --prefix $(CURDIR)/$(WEB_TOOLKIT) >/dev/null
	@echo "The toolkit for your own program's web page: $(WEB_TOOLKIT)"

web-serve: web
	@scripts/web-serve $(WEB_SITE)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-package $(BUILD)-pictures $(DOS_BUILD) $(WEB_SITE) \
	    $(WEB_BUILD) $(WEB_TOOLKIT) $(WINDOWS_BUILD)
