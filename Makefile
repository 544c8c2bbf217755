# Top-level commands. `make test` installs what a fresh Debian 12 machine lacks,
# configures build/, builds and runs the whole suite through CTest.
BUILD    ?= build
PACKAGES := g++ cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev \
            xvfb xauth openbox xdotool fonts-wine fonts-dejavu-core \
            dbus at-spi2-core python3-pyatspi \
            qt6-tools-dev libqt6opengl6-dev designer-qt6 doxygen dpkg-dev
# The sanitizer stage needs clang with its sanitizer and libFuzzer runtimes.
SANITIZE_PACKAGES := clang libclang-rt-14-dev
JOBS     ?= 2

.PHONY: all deps configure build test sanitize bench demo docs package clean

all: build

deps:
	@tools/install-deps.sh $(PACKAGES)

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# ASan + UBSan + LSan build in build-asan/: the suite, the programs' start and close,
# fuzzing of the description reader and random operations on each control.
sanitize: deps
	@tools/install-deps.sh $(SANITIZE_PACKAGES)
	JOBS=$(JOBS) tools/sanitize.sh

bench: build
	cd $(BUILD) && for b in bench/bench_*; do QT_QPA_PLATFORM=offscreen ./$$b; done

# The API reference, from the public headers, into $(BUILD)/docs/html.
docs: configure
	cmake --build $(BUILD) --target docs

# A .deb of the library, its headers, CMake package and Designer plugin, in $(BUILD)/.
package: build
	cd $(BUILD) && cpack

# Opens the programs; without a display they run under Xvfb and leave screenshots.
demo: build
	@tools/install-deps.sh xdotool imagemagick openbox x11-utils
	tools/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-asan
