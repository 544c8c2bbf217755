# Top-level commands. `make test` installs what a fresh Debian 12 machine lacks,
# configures build/, builds and runs the whole suite through CTest.
BUILD    ?= build
PACKAGES := g++ cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev \
            xvfb xauth fonts-wine fonts-dejavu-core
JOBS     ?= 2

.PHONY: all deps configure build test bench demo clean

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

bench: build
	cd $(BUILD) && for b in bench/bench_*; do QT_QPA_PLATFORM=offscreen ./$$b; done

# Opens the programs; without a display they run under Xvfb and leave screenshots.
demo: build
	@tools/install-deps.sh xdotool imagemagick openbox
	tools/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD)
