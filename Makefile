# The front door: `make test` and `make run` do all set-up on a fresh Debian 12 machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
ifeq ($(CI),true)
CMAKE_FLAGS += -DQUORLEN_WERROR=ON
endif

.PHONY: all deps configure build test run bench sanitize clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

# Configured on every build so that CI=true (warnings as errors) also reaches an existing tree.
build: $(BUILD)/build.ninja
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: deps build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Opens the window; ARGS passes options, e.g. ARGS='--theme light'.
ARGS ?=
run: deps build
	./$(BUILD)/desktop/quorlen-materials-science $(ARGS)

bench: deps build
	./$(BUILD)/bench/quorlen-bench

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in their own tree.
SAN_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
sanitize: deps
	cmake -S . -B $(BUILD)-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="$(SAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SAN_FLAGS)"
	cmake --build $(BUILD)-san -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 ctest --test-dir $(BUILD)-san --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-san
