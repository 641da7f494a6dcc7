# The two set-up commands: `make run` and `make test`. Both install what is
# missing, configure and build in build/. `make fuzz` runs the fuzz targets
# (fuzz/) for FUZZ_SECONDS each, built with clang in build-fuzz/.
BUILD := build
ARGS ?=
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=

.PHONY: deps fuzz-deps configure build run test fuzz clean

deps:
	@bash scripts/install-deps.sh

# Also clang and libFuzzer, for the fuzz targets' smoke test in `make test`.
fuzz-deps:
	@bash scripts/install-deps.sh --fuzz

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD)

run: build
	./$(BUILD)/rilo-html $(ARGS)

test: fuzz-deps build
	cd $(BUILD) && ctest --output-on-failure --timeout 300

fuzz: fuzz-deps
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
