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

# make's builds treat warnings as errors; a plain CMake build only warns.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DZENT_WERROR=ON $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the two programs: the tests, benchmarks and tools are built by make test.
run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target zent zentcfg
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
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZENT_WERROR=ON -DZENT_FUZZ=ON -DZENT_TESTS=OFF -DZENT_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	fuzz/run_fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The README's pictures, drawn by the real program on the scripted machine.
pictures: build
	./$(BUILD)/readme_pictures docs/pictures

# The list of what was installed, kept beside the installed files so that
# make uninstall finds it after make clean; each install adds its files to it.
INSTALL_ROOT = $(DESTDIR)$(PREFIX)
INSTALLED = $(INSTALL_ROOT)/share/doc/zent/installed_files.txt

# A release build at CMake's own Release level, warnings as errors.
install:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DZENT_WERROR=ON -DZENT_TESTS=OFF -DZENT_BENCH=OFF
	cmake --build $(RELEASE) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)" --strip
	@{ cat $(RELEASE)/install_manifest.txt; echo; echo "$(PREFIX)/share/doc/zent/installed_files.txt"; \
	  if [ -f "$(INSTALLED)" ]; then cat "$(INSTALLED)"; fi; } | sed '/^$$/d' | sort -u > $(RELEASE)/installed_files.new
	mv -f $(RELEASE)/installed_files.new "$(INSTALLED)"

# Removes exactly what the installs into DESTDIR + PREFIX put there (the list
# names them without DESTDIR), and the documentation folder once it is empty.
uninstall:
	@if [ ! -f "$(INSTALLED)" ]; then echo "uninstall: nothing installed in $(INSTALL_ROOT)"; exit 0; fi; \
	list=$$(mktemp) && cp "$(INSTALLED)" "$$list" && \
	while IFS= read -r file || [ -n "$$file" ]; do \
	  target="$(DESTDIR)$$file"; \
	  if [ -e "$$target" ] || [ -L "$$target" ]; then rm -f -- "$$target" && echo "removed $$target"; fi; \
	done < "$$list"; \
	rm -f "$$list"; rmdir -- "$(INSTALL_ROOT)/share/doc/zent" 2>/dev/null || true

clean:
	rm -rf $(BUILD) $(RELEASE) $(FUZZ_BUILD)
