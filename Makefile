# The two commands of the README: `make run` and `make test`. `make dev` runs
# the window on the front end's development server instead (build/devserver).
.PHONY: deps frontend build run dev test bench fuzz clean

deps:
	@scripts/deps.sh

frontend: deps
	@cd frontend && npm run --silent build

build: frontend
	@cmake --preset release >/dev/null
	@cmake --build --preset release

run: build
	@./build/release/tarnel

dev: deps
	@scripts/dev.sh

test: deps
	@scripts/test.sh

# Figures, not tests: a release build of bench/ (see each program's header).
bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench

# Every fuzz target for FUZZ_SECONDS each (scripts/fuzz.sh says more).
FUZZ_SECONDS ?= 180
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh

clean:
	rm -rf build frontend/dist
