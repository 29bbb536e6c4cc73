# The two commands of the README: `make run` and `make test`. `make dev` runs
# the window on the front end's development server instead (build/devserver).
# `make windows` cross-builds for Windows into build/windows.
.PHONY: deps frontend build run dev test windows bench fuzz clean

# How many compilers, tests or fuzz targets run at once, in every step.
JOBS ?= $(shell nproc)
export JOBS

# The compiler cache takes paths inside the clone as relative ones, so
# another clone of the same sources finds its objects; headers the build
# generates are taken however new.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
export CCACHE_SLOPPINESS := include_file_mtime,include_file_ctime

deps:
	@scripts/deps.sh

frontend: deps
	@cd frontend && npm run --silent build

build: frontend
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	@./build/release/tarnel

dev: deps
	@scripts/dev.sh

test: deps
	@scripts/test.sh

# The build-time tools come from the native release build.
windows: build
	@scripts/windows-libs.sh
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j $(JOBS)

# What a shop downloads: the installer build/windows/tarnel-<version>-setup.exe
# and the zip for a USB stick, build/windows/tarnel-<version>-windows-x86_64.zip;
# signed when TARNEL_SIGN_CERT and TARNEL_SIGN_PASSWORD_FILE name a certificate.
.PHONY: windows-package
windows-package: windows
	@scripts/windows-package.sh build/windows

# Figures, not tests: a release build of bench/ (see each program's header).
bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS each (scripts/fuzz.sh says more).
FUZZ_SECONDS ?= 180
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh

clean:
	rm -rf build frontend/dist
