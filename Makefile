# Every target installs what is missing first, so a fresh machine needs nothing else.
# Build and test jobs: one a core, as far as the memory available allows (scripts/build-jobs); set JOBS
# to choose (make test JOBS=4), or JOB_MEMORY_MB for the memory one job is given.
JOB_MEMORY_MB ?= 1500
ifeq ($(origin JOBS), undefined)
JOBS := $(shell scripts/build-jobs $(JOB_MEMORY_MB))
endif
HOURS ?= 24
# With a display the game opens its window; without one it runs $(HOURS) game hours headless.
RUN_ARGS ?= --hours $(HOURS)

.PHONY: run test bench deps format format-check build-release build-test clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DACADEMY_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build-release
	./build/release/src/app/academy $(RUN_ARGS)

build-test: deps
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DACADEMY_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DACADEMY_TESTS=OFF -DACADEMY_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

SOURCES = $(shell find src tests bench -name '*.cpp' -o -name '*.h')

format:
	@clang-format -i $(SOURCES)

# Fails when any source differs from the repository's .clang-format.
format-check: deps
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build
