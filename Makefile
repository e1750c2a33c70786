# The front door: `make test` and `make run` do all set-up on a fresh Debian 12 machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
ifeq ($(CI),true)
CMAKE_FLAGS += -DQUORLEN_WERROR=ON
endif

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: deps build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Until the window exists the program answers its informational options only.
ARGS ?= --version
run: deps build
	./$(BUILD)/desktop/quorlen $(ARGS)

bench: deps build
	./$(BUILD)/bench/quorlen-bench

clean:
	rm -rf $(BUILD)
