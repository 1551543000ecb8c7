# Everyday commands; CMake does the work.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build demo demo-league test test-sanitize test-portable check-layers check-fixtures docs bench bench-league cost-check cost-budget fuzz fuzz-league install package check-reproducible tidy check-shell format check-format clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Runs the program on the bundled sample match in a scratch copy of examples/
# (scripts/readme-sample runs the same command for the README's sample).
demo: build
	rm -rf $(BUILD)/demo && mkdir -p $(BUILD)/demo
	cp examples/qconsole.log examples/gibtal.cfg $(BUILD)/demo/
	cd $(BUILD)/demo && ../gibtal qconsole.log -comma -html -json -page -active -sorted
	@echo
	@echo "Output files: $(BUILD)/demo/tmp.out, $(BUILD)/demo/qconsole.dat, $(BUILD)/demo/qconsole.htm,"
	@echo "  $(BUILD)/demo/qconsole.json and $(BUILD)/demo/qconsole.html (open it in a browser)"
	@$(MAKE) --no-print-directory demo-league

# The league of the demo: the three stamped nights of examples/nights/, each
# turned into its JSON report by gibtal, added to a league in
# $(BUILD)/demo/nights/, its standings shown and its page written. A build
# without the league's libraries skips it with the line that cmake left in
# league-missing.txt.
NIGHTS = $(notdir $(wildcard examples/nights/*.log))
demo-league:
	@if [ -f $(BUILD)/league-missing.txt ]; then echo "Skipping the league: $$(cat $(BUILD)/league-missing.txt)"; exit 0; fi; \
	set -e; rm -rf $(BUILD)/demo/nights && mkdir -p $(BUILD)/demo/nights; \
	cp examples/gibtal.cfg $(addprefix examples/nights/,$(NIGHTS)) $(BUILD)/demo/nights/; \
	cd $(BUILD)/demo/nights; \
	for log in $(NIGHTS); do ../../gibtal $$log -today -json > /dev/null; done; \
	echo; ../../gibtal-league add $(NIGHTS:.log=.json); \
	echo; ../../gibtal-league table; \
	echo; ../../gibtal-league page; \
	echo "League: $(BUILD)/demo/nights/league.sqlite and $(BUILD)/demo/nights/league.html (open it in a browser)"

# A build without GoogleTest has no tests: the run stops with the one line
# that cmake left in tests-missing.txt, which says what to install.
no-tests = @if [ -f $(1)/tests-missing.txt ]; then cat $(1)/tests-missing.txt >&2; exit 1; fi

test: build
	$(call no-tests,$(BUILD))
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGIBTAL_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-sanitize -j $(JOBS)
	$(call no-tests,build-sanitize)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS)

# The whole suite again, with the byte searches compiled without SSE2.
test-portable:
	cmake -S . -B build-portable -DCMAKE_BUILD_TYPE=Release -DGIBTAL_PORTABLE=ON $(CMAKE_FLAGS)
	cmake --build build-portable -j $(JOBS)
	$(call no-tests,build-portable)
	cd build-portable && ctest --output-on-failure --no-tests=error -j $(JOBS)

# Fails on an include that points up a layer or sideways between phases.
check-layers:
	scripts/check-layers

# Fails unless the scripts in tests/e2e/gen write every fixture byte for byte
# (tests/e2e/README.md); needs no build.
check-fixtures:
	python3 tests/e2e/gen/check_fixtures.py

# Rewrites what README.md and man/gibtal.1 show of the program: the sample
# report from the demo's run, and the manual page's tables from the program's
# tables. The tests docs.readme-sample and docs.man-tables fail while either
# is out of step.
docs: build
	scripts/readme-sample $(BUILD)/gibtal
	$(BUILD)/tools/man_tables --write man/gibtal.1

# Fuzzes the whole run for FUZZ_SECONDS (clang, libFuzzer, ASan and UBSan),
# starting from a corpus made of the end-to-end fixtures. Findings go to
# build-fuzz/findings; replay one with build-fuzz/tests/fuzz/fuzz_run FILE.
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DGIBTAL_FUZZ=ON -DGIBTAL_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_run make_corpus
	build-fuzz/tests/fuzz/make_corpus tests/e2e/fixtures build-fuzz/seeds
	cp tests/fuzz/regressions/* build-fuzz/seeds/
	mkdir -p build-fuzz/corpus build-fuzz/findings
	cd build-fuzz && tests/fuzz/fuzz_run -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
	  -artifact_prefix=$(CURDIR)/build-fuzz/findings/ $(CURDIR)/build-fuzz/corpus \
	  $(CURDIR)/build-fuzz/seeds

# Fuzzes the league's reading and adding of reports for FUZZ_SECONDS, seeded
# from the demo's reports of examples/nights/ and the regressions kept in
# tests/fuzz/league-regressions/; findings go to build-fuzz/league-findings.
fuzz-league:
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DGIBTAL_FUZZ=ON -DGIBTAL_TESTS=OFF -DGIBTAL_LEAGUE=ON
	cmake --build build-fuzz -j $(JOBS) --target league_fuzz gibtal
	rm -rf build-fuzz/league-seeds && mkdir -p build-fuzz/league-seeds build-fuzz/league-corpus \
	  build-fuzz/league-findings
	cp examples/gibtal.cfg examples/nights/*.log build-fuzz/league-seeds/
	cd build-fuzz/league-seeds && for log in *.log; do ../gibtal $$log -today -json > /dev/null; done \
	  && rm -f *.log gibtal.cfg tmp.out
	cp tests/fuzz/league-regressions/* build-fuzz/league-seeds/
	cd build-fuzz && tests/fuzz/league_fuzz -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
	  -artifact_prefix=$(CURDIR)/build-fuzz/league-findings/ $(CURDIR)/build-fuzz/league-corpus \
	  $(CURDIR)/build-fuzz/league-seeds

# Installs gibtal, its manual page and the sample match (with its commented
# gibtal.cfg, in share/doc/fraglogsifter/examples/) under PREFIX; and, where
# it is built, gibtal-league, its manual page and the sample nights.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD)/ of what install installs:
# fraglogsifter_<version>_<arch>.deb. It holds both programs: a build
# without the league's libraries makes none.
package: build
	@if [ -f $(BUILD)/league-missing.txt ]; then echo "make package needs gibtal-league too: $$(cat $(BUILD)/league-missing.txt)" >&2; exit 1; fi
	cd $(BUILD) && cpack -G DEB

# Builds the package twice in fresh folders with one SOURCE_DATE_EPOCH and
# fails unless the two are the same byte for byte.
check-reproducible:
	scripts/check-reproducible

# clang-tidy's bugprone and performance checks (.clang-tidy) over every file
# that the build compiles, the tests included; fails on any finding.
tidy:
	cmake -S . -B build-tidy -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build build-tidy --target gibtal_assets >/dev/null
	run-clang-tidy -j $(JOBS) -quiet -p build-tidy >build-tidy/tidy.txt 2>&1 || { cat build-tidy/tidy.txt; exit 1; }

# shellcheck over every shell script of the repository.
check-shell:
	shellcheck $$(git ls-files | while read -r f; do head -1 "$$f" | grep -qE '^#!.*(bash|/sh)' && echo "$$f"; done)

# Times gibtal against the I/O floor and a one-pass awk script (bench/README.md).
bench:
	bench/run.sh

# The league at scale: 10,000 nights added, the standings asked for (bench/README.md).
bench-league:
	bench/league.sh

# Counts the instructions of one run with callgrind and fails when they pass
# the budget in bench/cost-budget by more than 0.5 % (bench/cost.sh).
cost-check: build
	bench/cost.sh check $(BUILD)

# Measures that run and writes bench/cost-budget anew, for a change that is
# meant to cost more or that has made the run cheaper.
cost-budget: build
	bench/cost.sh write $(BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

check-format:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-sanitize build-portable build-fuzz build-bench build-tidy
