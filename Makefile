# Front door: `make run`, `make test`, `make bench`, `make fuzz`, `make pictures`,
# `make install PREFIX=... [DESTDIR=...]`, `make uninstall`.
BUILD ?= build
# The stripped release build that make install installs, in its own folder.
RELEASE ?= build-release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=
CMAKE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30

.PHONY: all build run test bench fuzz pictures install uninstall clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zent $(ARGS)

# Tests and benchmarks are built only where GoogleTest and Google Benchmark
# were found; these targets switch them on, and so require them.
test: $(BUILD)/CMakeCache.txt
	@grep -q '^ZENT_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DZENT_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

bench: $(BUILD)/CMakeCache.txt
	@grep -q '^ZENT_BENCH:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DZENT_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	./$(BUILD)/zent_bench

# The fuzzers, built with clang and libFuzzer in a build directory of their
# own, each run for FUZZ_SECONDS.
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZENT_FUZZ=ON -DZENT_TESTS=OFF -DZENT_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	fuzz/run_fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The README's pictures, drawn by the real program on the scripted machine.
pictures: build
	./$(BUILD)/readme_pictures docs/pictures

# The list of what was installed, DESTDIR included, for make uninstall.
INSTALLED = $(RELEASE)/installed_files.txt

# A release build at -O2, the level of the project's default build (so that
# it meets no warning that the everyday builds have not shown first).
install:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	  -DZENT_TESTS=OFF -DZENT_BENCH=OFF
	cmake --build $(RELEASE) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)" --strip
	sed 's|^|$(DESTDIR)|' $(RELEASE)/install_manifest.txt > $(INSTALLED)

# Removes exactly what the last make install put there, and the README's
# folder once it is empty.
uninstall:
	@if [ ! -f $(INSTALLED) ]; then echo "uninstall: nothing installed from $(RELEASE)"; exit 0; fi; \
	while IFS= read -r file || [ -n "$$file" ]; do \
	  if [ -e "$$file" ] || [ -L "$$file" ]; then rm -f -- "$$file" && echo "removed $$file"; fi; \
	done < $(INSTALLED); \
	sed -n 's|/README.md$$||p' $(INSTALLED) | while IFS= read -r dir || [ -n "$$dir" ]; do rmdir -- "$$dir" 2>/dev/null || true; done; \
	rm -f $(INSTALLED)

clean:
	rm -rf $(BUILD) $(RELEASE) $(FUZZ_BUILD)
