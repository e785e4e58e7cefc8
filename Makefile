# SPDX-License-Identifier: MIT
# The README's commands. `make` builds everything into build/bin.
BUILD ?= build
ASAN_BUILD ?= build-asan
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run install uninstall dist deb test-sanitize fuzz clean format

all: build

# The Debian packages each target needs, by purpose (see
# scripts/install-deps.sh): building and running need the fewest; a target
# names what it adds.
DEPS = build
test test-sanitize: DEPS = build test
fuzz: DEPS = build fuzz
deb: DEPS = build test deb
format: DEPS = format
deps:
	@bash scripts/install-deps.sh $(DEPS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Configured again each time (a fraction of a second), so that a package
# installed since, such as Google Benchmark for `make test`, is found.
build: deps $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	@if [ -x $(BUILD)/bin/corvex ]; then $(BUILD)/bin/corvex; else $(BUILD)/bin/corvex-cli; fi

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# Removes what the last `make install` put in place, folders it made included,
# as the build's install manifest records it (PREFIX plays no part).
uninstall:
	cmake -P $(BUILD)/cmake_uninstall.cmake

# The distribution disk: $(BUILD)/dist/disk1/ and its archive.
dist: build
	cmake --build $(BUILD) --target dist

# The Debian package, $(BUILD)/deb/corvex_VERSION_ARCH.deb, built by
# dpkg-buildpackage from a copy of the tree, checked with lintian and run
# from a scratch root (scripts/make-deb.sh).
deb: deps
	bash scripts/make-deb.sh $(BUILD)/deb $(JOBS)

# The whole suite once more under address and undefined-behaviour sanitizers.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCORVEX_SANITIZE=ON -DCORVEX_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The fuzz targets of fuzz/, built with clang's libFuzzer under the address and
# undefined-behaviour sanitizers, each run for FUZZ_SECONDS (FUZZ_PARALLEL at a
# time): make fuzz FUZZ_SECONDS=600. See fuzz/README.md.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DCORVEX_FUZZ=ON -DCORVEX_BENCHMARKS=OFF -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
