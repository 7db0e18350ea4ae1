# Thin driver over CMake: `make run` for a Release build, `make test` for the sanitized suite,
# `make install PREFIX=...`, `make package [MAINTAINER="Name <address>"]` for a Debian package.
ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
MAINTAINER ?=

# The build's progress goes to standard error, so `make run ARGS=... > file` holds tav's output only.
MAKEFLAGS += --no-print-directory
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: all run test install package clean

all: $(RELEASE_DIR)/tav

$(RELEASE_DIR)/tav: FORCE
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DTAV_TESTS=OFF \
	  $(if $(MAINTAINER),"-DTAV_PACKAGE_MAINTAINER=$(MAINTAINER)") >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target tav >&2

run: $(RELEASE_DIR)/tav
	@./$(RELEASE_DIR)/tav $(ARGS)

test:
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DTAV_SANITIZE=ON -DTAV_WERROR=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --no-tests=error

install: $(RELEASE_DIR)/tav
	@cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

package: $(RELEASE_DIR)/tav
	@cd $(RELEASE_DIR) && cpack -G DEB

clean:
	rm -rf build

FORCE:
