# The two commands of the README: `make run` and `make test`.
.PHONY: deps frontend build run test clean

deps:
	@scripts/deps.sh

frontend: deps
	@cd frontend && npm run --silent build

build: frontend
	@cmake --preset release >/dev/null
	@cmake --build --preset release

run: build
	@./build/release/tarnel

test: deps
	@scripts/test.sh

clean:
	rm -rf build frontend/dist
