# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
ARGS ?=
JOBS ?= $(shell nproc)

# ccache (when installed) keys objects by paths relative to the checkout, so a second clone or
# work tree of the same sources compiles nothing twice.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps configure build run test test-sanitize bench install deb clean

all: build

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/bin/rillenhof $(ARGS)

# Tests run headless, with a HOME of their own: they never touch the user's settings or trash.
test: build
	./scripts/run-tests $(BUILD_DIR)

# Every target with AddressSanitizer and UndefinedBehaviorSanitizer, every test as a non-root user
# (its own build folder; about twice the time of a normal build).
test-sanitize:
	./.ci/sanitize

bench: build
	./$(BUILD_DIR)/bin/rillenhof_bench
	./$(BUILD_DIR)/bin/rillenhof_list_bench
	./$(BUILD_DIR)/bin/rillenhof_cli_bench

install: build
	cmake --install $(BUILD_DIR)
	-update-mime-database $(or $(DESTDIR),)/usr/local/share/mime
	-update-desktop-database $(or $(DESTDIR),)/usr/local/share/applications

# The Debian package rillenhof_<version>_amd64.deb in the build folder (see cmake/Packaging.cmake).
deb: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target rillenhof rillenhof-cli rillenhof-reader rillenhof-traceview rillenhof_shell_files
	cd $(BUILD_DIR) && cpack -G DEB
	@ls -1 $(BUILD_DIR)/rillenhof_*_amd64.deb

clean:
	rm -rf $(BUILD_DIR)
