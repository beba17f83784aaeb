# The two commands of the README, and the benchmark and fuzz targets.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: demo test package plain-release bench fuzz fuzz-build fuzz-check clean win-build win-test win-package

# Builds the program as it ships (a Release build optimised by the profile of
# a training run, cmake/profiled_build.cmake) and runs it on a fresh copy of
# the demo data inside the build folder (a run writes and deletes files in
# its directory).
demo:
	cmake -DBUILD=$(BUILD)/release -DJOBS=$(JOBS) -P cmake/profiled_build.cmake
	rm -rf $(BUILD)/demo && mkdir -p $(BUILD)/demo && cp -R examples/demo/. $(BUILD)/demo/
	cd $(BUILD)/demo && ../release/tomedesk
	@echo
	@echo "The outputs of the demo run are in $(BUILD)/demo"

# Builds and runs the whole suite, once plainly and once under
# AddressSanitizer and UndefinedBehaviorSanitizer, with every warning an
# error; in between, checks that the program as it ships writes what the
# tested one writes, makes its package and checks it (with lintian), and
# keeps the fuzz targets alive. While the fuzz targets run, which takes one
# core, the build a distribution runs (plain-release) is checked beside them;
# its output goes to $(BUILD)/plain-release.log and is shown when it fails.
test:
	cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOMEDESK_WERROR=ON
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure --no-tests=error -j $(JOBS)
	$(MAKE) --no-print-directory win-test
	$(MAKE) --no-print-directory win-package
	cmake -DBUILD=$(BUILD)/release -DJOBS=$(JOBS) -DTARGETS="tomedesk;generate_export" -P cmake/profiled_build.cmake
	sh tests/release_matches_tested.sh $(BUILD)/test/tomedesk $(BUILD)/release/tomedesk $(BUILD)/release/generate_export
	$(MAKE) --no-print-directory package
	sh tests/package_check.sh $(BUILD)/tomedesk_*.deb $(BUILD)/release/tomedesk
	$(MAKE) fuzz-build
	$(MAKE) --no-print-directory plain-release >$(BUILD)/plain-release.log 2>&1 & packaged=$$!; \
	$(MAKE) fuzz-check; fuzzed=$$?; \
	if ! wait $$packaged; then cat $(BUILD)/plain-release.log; echo "make test: the distribution's Release build failed"; exit 1; fi; \
	echo "make test: the distribution's Release build builds, passes its tests and installs"; \
	exit $$fuzzed
	cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DTOMEDESK_SANITIZE=ON -DTOMEDESK_WERROR=ON
	cmake --build $(BUILD)/asan -j $(JOBS)
	cd $(BUILD)/asan && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The program as it ships (the build of make demo), stripped, with its manual
# page and documentation, as $(BUILD)/tomedesk_<version>_<arch>.deb
# (cmake/package.cmake says what it holds; dpkg-shlibdeps of dpkg-dev finds
# its Depends). Install it with apt install ./$(BUILD)/tomedesk_*.deb.
package:
	cmake -DBUILD=$(BUILD)/release -DJOBS=$(JOBS) -P cmake/profiled_build.cmake
	rm -f $(BUILD)/tomedesk_*.deb
	cpack --config $(BUILD)/release/CPackConfig.cmake -B $(abspath $(BUILD))/release/cpack \
	  -D CPACK_OUTPUT_FILE_PREFIX=$(abspath $(BUILD))
	@echo "The package is" $(BUILD)/tomedesk_*.deb

# The Windows build: tomedesk.exe and its tests cross-built with MinGW-w64
# (cmake/mingw-w64.cmake), statically; win-test runs them under Wine in a
# prefix of its own beside the Linux build of make test (tests/wine_runs.sh).
WIN = $(BUILD)/win
win-build:
	cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DTOMEDESK_WERROR=ON -DTOMEDESK_TESTS=ON "-DCMAKE_CROSSCOMPILING_EMULATOR=env;WINEPREFIX=$(abspath $(WIN))/wine;WINEDEBUG=-all;wine"
	cmake --build $(WIN) -j $(JOBS)

win-test: win-build
	sh tests/wine_runs.sh $(BUILD)/test $(WIN)

# The Windows package: $(BUILD)/win/tomedesk-<version>-win64.zip with
# tomedesk.exe (stripped), the license, the guide for sellers as Anleitung.html, the format
# documents and the demo folder with its own tomedesk.exe
# (cmake/win_package.cmake says what it holds); headless Chromium then checks
# that the guide's page shows its headings and tables.
win-package: win-build
	cmake -DBUILD=$(abspath $(WIN)) -DSOURCE=$(CURDIR) -P cmake/win_package.cmake
	sh tests/guide_html_check.sh docs/anleitung-windows.md $(WIN)/package/tomedesk-*-win64/Anleitung.html

# The build a distribution runs: a plain Release configure with its own
# flags (those of dpkg-buildflags, as its CXXFLAGS and LDFLAGS would give
# them, and warnings of its own on top, which must stay warnings), then the
# build, its tests and an install, with no option of ours (make test checks
# it).
PLAIN = $(BUILD)/plain-release
DISTRIBUTION_CXXFLAGS = $(shell dpkg-buildflags --get CXXFLAGS 2>/dev/null) -Wpedantic -Wshadow -Wconversion
DISTRIBUTION_LDFLAGS = $(shell dpkg-buildflags --get LDFLAGS 2>/dev/null)
plain-release:
	cmake -S . -B $(PLAIN) -DCMAKE_BUILD_TYPE=Release \
	  "-DCMAKE_CXX_FLAGS=$(DISTRIBUTION_CXXFLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(DISTRIBUTION_LDFLAGS)"
	cmake --build $(PLAIN) -j $(JOBS)
	cd $(PLAIN) && ctest --no-tests=error -j $(JOBS)
	rm -rf $(PLAIN)/staged
	DESTDIR=$(abspath $(PLAIN))/staged cmake --install $(PLAIN) --prefix /usr
	test -x $(PLAIN)/staged/usr/bin/tomedesk && test -f $(PLAIN)/staged/usr/share/man/man1/tomedesk.1.gz
	test -f $(PLAIN)/staged/usr/share/doc/tomedesk/copyright

# Speed and memory of the program as it ships against the copy limit and a mawk
# script (bench/run_bench.sh), then the time and memory of one run over 2,000
# to 100,000 small exports in one folder (bench/many_exports.sh), and the Windows build
# under Wine beside the Linux build (bench/wine_bench.sh); not part of the tests.
bench:
	BUILD=$(BUILD) JOBS=$(JOBS) bash bench/run_bench.sh
	BUILD=$(BUILD) JOBS=$(JOBS) bash bench/many_exports.sh 2000 4000 8000 16000 100000
	BUILD=$(BUILD) JOBS=$(JOBS) bash bench/wine_bench.sh

# The fuzz targets (fuzz/) with libFuzzer when clang++ has it; without it
# only their replay programs are built. `make fuzz` fuzzes each target for
# FUZZ_SECONDS; `make fuzz-check`, a step of `make test`, replays
# the seed corpora and fuzzes each target briefly so the targets keep working.
FUZZ_SECONDS ?= 120
FUZZ_CHECK_SECONDS ?= 5
FUZZ_CXX ?= $(shell command -v clang++ 2>/dev/null || command -v clang++-14 2>/dev/null)

fuzz-build:
	cmake -S fuzz -B $(BUILD)/fuzz $(if $(FUZZ_CXX),-DCMAKE_CXX_COMPILER=$(FUZZ_CXX))
	cmake --build $(BUILD)/fuzz -j $(JOBS)

fuzz: fuzz-build
	sh fuzz/run_fuzz.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

fuzz-check: fuzz-build
	sh fuzz/run_fuzz.sh $(BUILD)/fuzz $(FUZZ_CHECK_SECONDS)

clean:
	rm -rf $(BUILD)
