# make run  - install what is missing, build, open the program
# make test - install what is missing, build, run every test
# make bench - install what is missing, build, run the benchmarks
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_ARGS ?=
SUDO    := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES := cmake make g++ pkg-config qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql \
            libzint-dev libxlsxwriter-dev libsodium-dev libpq-dev libsqlite3-dev libxcb1-dev zbar-tools poppler-utils \
            fonts-dejavu-core fonts-liberation python3-openpyxl libbenchmark-dev ccache \
            xvfb openbox x11-utils xauth

.PHONY: deps build build-program run test bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The program alone: the tests and benchmarks are built by `make test` and `make bench`.
build-program: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target FixedAsset report_files

run: build-program
	$(BUILD)/FixedAsset

# The printing tests print on a CUPS queue that tools/print-test-queue.sh sets up;
# where it cannot, they are skipped (failed in CI). The tests of keys and focus
# run offscreen and once more each on a desktop of its own (an X server in
# memory with a window manager, tools/desktop-test-server.sh run); without
# Xvfb and openbox those runs are skipped (failed in CI).
test: build
	eval "$$(tools/print-test-queue.sh start || true)" && \
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error --timeout 300 -j $(JOBS)

# Both backends: the PostgreSQL server FA_PG_HOST / FA_PG_PORT / FA_PG_USER name,
# or else a throw-away one started for the run (port BENCH_PG_PORT) and
# stopped after it. Each benchmark adds a row to the summary printed at the end.
BENCH_PG_PORT ?= 55499
bench: build
	@set -e; cd $(BUILD); summary=$$PWD/bench-summary.tsv; rm -f "$$summary"; \
	if [ -z "$$FA_PG_HOST" ]; then \
	  eval "$$(../tools/pg-test-server.sh start $$PWD/bench-pg $(BENCH_PG_PORT))"; \
	  trap '../tools/pg-test-server.sh stop '"$$PWD"'/bench-pg' EXIT; \
	fi; \
	export FA_BENCH_SUMMARY="$$summary" QT_QPA_PLATFORM=offscreen; \
	./bench/fa_bench; ./bench/bench_polls; \
	echo; echo "Summary (ratio against the raw work on the same data)"; \
	awk -F'\t' 'BEGIN { printf "%-48s %-11s %7s  %-18s %s\n", "benchmark", "backend", "ratio", "target", "result" } \
	  { printf "%-48s %-11s %7s  %-18s %s\n", $$1, $$2, $$3, $$4, $$5 }' "$$summary"

clean:
	rm -rf $(BUILD)
