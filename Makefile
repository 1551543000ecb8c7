# Everyday commands; CMake does the work.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build demo test bench format check-format clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Runs the program on the bundled sample match in a scratch copy of examples/.
demo: build
	rm -rf $(BUILD)/demo && mkdir -p $(BUILD)/demo
	cp examples/qconsole.log examples/gibtal.cfg $(BUILD)/demo/
	cd $(BUILD)/demo && ../gibtal qconsole.log -comma -html
	@echo
	@echo "Output files: $(BUILD)/demo/tmp.out, $(BUILD)/demo/qconsole.dat, $(BUILD)/demo/qconsole.htm"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Times gibtal against the I/O floor and a one-pass awk script (bench/README.md).
bench:
	bench/run.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

check-# Times gibtal against the I/O floor and a one-pass awk script (bench/README.md).
bench:
	bench/run.sh

format:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
