# Two entry points for a newcomer: `make run` and `make test`.
# Both install what a fresh Debian machine lacks (once), configure, build and go.

BUILD     ?= build
BUILD_SAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
GEN       := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
DEPS_STAMP := .deps-installed
PACKAGES  := cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libgl-dev \
             libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation xvfb xauth xdotool \
             clang libclang-rt-14-dev libx11-dev libxdamage-dev libsm-dev poppler-utils \
             dpkg-dev file scdoc lintian desktop-file-utils appstream \
             pkgconf zlib1g-dev libxlsxwriter-dev python3-openpyxl clang-format python3

.PHONY: all deps configure build run check test test-sanitized bench fuzz package clean \
        windows test-windows

all: build

deps: $(DEPS_STAMP)

# Installs only what dpkg does not already report as installed; a changed package list (a newer
# Makefile) checks again.
$(DEPS_STAMP): Makefile
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
	@touch $@

$(BUILD)/CMakeCache.txt: | $(DEPS_STAMP)
	cmake -S . -B $(BUILD) -G "$(GEN)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_WERROR=ON

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) --parallel

# The program looks for its configuration in ~/TEST; the first run writes the demo one.
run: build
	@code=$$(sed -n 's/^code *= *//p' banks/sample/demo.ini | tr -d '\r' | tr a-z A-Z); \
	if [ ! -f "$$HOME/TEST/$$code.CFG" ]; then \
	  mkdir -p "$$HOME/TEST" && $(BUILD)/orvanta-cfg write banks/sample/demo.ini "$$HOME/TEST/$$code.CFG"; \
	fi
	$(BUILD)/orvanta

# The source's own rules: every include points down the layers of tools/layers.txt, and every
# C++ file is as clang-format leaves it (the tracked files; all of them outside a git checkout).
CXX_SOURCES = $(shell git ls-files '*.h' '*.cpp' 2>/dev/null || \
                find src tools tests bench -name '*.h' -o -name '*.cpp')
check: | $(DEPS_STAMP)
	python3 tools/check_layers.py
	@echo "clang-format --dry-run --Werror (the C++ files)"
	@clang-format --dry-run --Werror $(CXX_SOURCES)

test: check build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600

# The .deb of the build above (RelWithDebInfo: optimised; cpack strips the programs), with the
# screenshots its metadata names taken first when the tests have not taken them yet, checked
# by lintian, desktop-file-validate and appstreamcli (packaging/check-package).
package: build
	@[ -f $(BUILD)/screenshots/student_window.png ] && [ -f $(BUILD)/screenshots/teacher_settings_0.png ] || \
	  cmake --build $(BUILD) --target package_screenshots
	rm -f $(BUILD)/orvanta_*.deb
	cd $(BUILD) && cpack
	packaging/check-package $(BUILD)/orvanta_*.deb
	@echo "The package: $$(realpath $(BUILD)/orvanta_*.deb)"

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of its own.
# Leak checks are off: Qt and fontconfig keep caches for the life of the process.
test-sanitized: | $(DEPS_STAMP)
	cmake -S . -B $(BUILD_SAN) -G "$(GEN)" -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON \
	  -DORVANTA_BUILD_BENCH=OFF
	cmake --build $(BUILD_SAN) --parallel
	cd $(BUILD_SAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure --timeout 900

# Benchmarks of the core, then figures of the whole program on a virtual X server.
bench: build
	$(BUILD)/orvanta-bench
	$(BUILD)/orvanta-widgets-figures
	$(BUILD)/orvanta-results-figures $(BUILD)/orvanta-results
	$(BUILD)/orvanta-import-figures
	QT_QPA_PLATFORM=offscreen $(BUILD)/orvanta-desk-figures
	xvfb-run -a -s "-screen 0 1280x1024x24" bench/figures.sh $(BUILD)
	xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/orvanta-packed-start

# A minute of libFuzzer on each reader of outside input (the configuration file, the bank, the
# results files, the GIFT and Moodle XML imports, a carried bank's resource blob), in a clang build of its own; it works on a
# copy of the committed corpus so the repository stays as it is.
FUZZERS := config_reader:config bank_loader:bank results_reader:results gift_import:gift \
           moodle_xml_import:moodle_xml resource_blob:resource
fuzz: | $(DEPS_STAMP)
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G "$(GEN)" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DORVANTA_FUZZ=ON -DORVANTA_BUILD_TESTS=OFF -DORVANTA_BUILD_BENCH=OFF
	cmake --build $(BUILD_FUZZ) --target $(foreach f,$(FUZZERS),$(word 1,$(subst :, ,$(f)))_fuzz)
	rm -rf $(BUILD_FUZZ)/corpus && cp -r tests/fuzz/corpus $(BUILD_FUZZ)/corpus
	@set -e; for f in $(FUZZERS); do \
	  name=$${f%%:*}; corpus=$${f#*:}; \
	  echo "fuzzing $$name for a minute"; \
	  (cd $(BUILD_FUZZ) && ./$${name}_fuzz -max_total_time=60 corpus/$$corpus); \
	done

# --- Windows ------------------------------------------------------------------------------
# The same sources cross-built for 64-bit Windows with Debian's mingw-w64 compilers, against a
# static Qt built once from Debian's own qt6-base source (and libxlsxwriter and GoogleTest from
# theirs) into a cache outside the checkout; the tests run under Wine on a virtual X server.
BUILD_WIN   ?= build-windows
WIN_CACHE   ?= $(HOME)/.cache/orvanta-windows
WIN_DEPS_STAMP := .deps-windows-installed
WIN_PACKAGES := cmake ninja-build python3 dpkg-dev mingw-w64 g++-mingw-w64-x86-64-posix \
                gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev qt6-base-dev qt6-base-dev-tools \
                qt6-translations-l10n libxlsxwriter-dev googletest wine64 wine fonts-wine \
                fonts-liberation xvfb xauth xdotool zip nsis

$(WIN_DEPS_STAMP): Makefile
	@missing=""; for p in $(WIN_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
	@touch $@

# The five programs, each one self-contained .exe; the zip a teacher runs from a USB stick and
# the installer a school deploys to a computer room.
windows: $(WIN_DEPS_STAMP)
	packaging/windows/build-deps $(WIN_CACHE)
	@. $(WIN_CACHE)/prefixes.env && set -x && cmake -S . -B $(BUILD_WIN) -G Ninja \
	  -DCMAKE_TOOLCHAIN_FILE=$$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake \
	  -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$$XLSXWRITER_PREFIX;$$GTEST_PREFIX" \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/packaging/windows/wine-run \
	  -DCMAKE_BUILD_TYPE=Release -DORVANTA_WERROR=ON -DORVANTA_BUILD_BENCH=OFF \
	  -DORVANTA_LINUX_BUILD=$(CURDIR)/$(BUILD)
	cmake --build $(BUILD_WIN) --parallel
	@. $(WIN_CACHE)/prefixes.env && packaging/windows/make-packages $(BUILD_WIN) \
	  $$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD_WIN)/CMakeCache.txt) \
	  $$(basename $$QT_PREFIX | cut -d- -f2 | cut -d+ -f1)

# Every test of the Windows build under Wine, in a Wine prefix of the build's own; the tests that
# compare with Linux use the Linux build beside it.
test-windows: windows build
	packaging/windows/wine-session $(BUILD_WIN)/wine \
	  sh -c 'cd $(BUILD_WIN) && ctest --output-on-failure --timeout 300'

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(BUILD_WIN)
