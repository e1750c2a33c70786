# The front door: `make test` and `make run` do all set-up on a fresh Debian 12 machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
ifeq ($(CI),true)
CMAKE_FLAGS += -DQUORLEN_WERROR=ON
endif

.PHONY: all deps configure build test run bench sanitize fuzz fuzz-build fuzz-replay clean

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
	QUORLEN_WINDOW_STEP_SECONDS=120 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  ctest --test-dir $(BUILD)-san --output-on-failure -j $(JOBS)

# The question reader under libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, in
# its own clang tree. FUZZ_SECONDS bounds the run; new inputs are kept in $(BUILD)-fuzz/corpus
# and a crash is written to $(BUILD)-fuzz/ as crash-*, oom-* or timeout-*.
# Debian 12's clang is clang++-14; the unversioned name comes only with the `clang` package.
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++-14
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
fuzz-build:
	@bash scripts/install-deps fuzz
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
	  -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DQUORLEN_FUZZ=ON -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target quorlen-ask-fuzz

fuzz: fuzz-build
	mkdir -p $(BUILD)-fuzz/corpus
	cd $(BUILD)-fuzz && ./fuzz/quorlen-ask-fuzz -dict=$(CURDIR)/fuzz/ask.dict -max_len=1000 -timeout=10 \
	  -rss_limit_mb=2048 -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 corpus $(CURDIR)/fuzz/seeds

# Every question of the seeds and the fuzz corpus read once in the release build, the slowest named.
fuzz-replay: build
	cmake --build $(BUILD) -j $(JOBS) --target quorlen-ask-replay
	./$(BUILD)/fuzz/quorlen-ask-replay fuzz/seeds $(wildcard $(BUILD)-fuzz/corpus)

clean:
	rm -rf $(BUILD) $(BUILD)-san $(BUILD)-fuzz
