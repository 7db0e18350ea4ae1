# Thin driver over CMake: `make run` for a Release build, `make test` for the sanitized suite (and
# the Windows suites under Wine), `make install PREFIX=...`, `make package [MAINTAINER="Name
# <address>"]` for a Debian package, `make windows` for build/windows/tav.exe and
# `make windows-package` for its zip.
ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
MAINTAINER ?=

# The build's progress goes to standard error, so `make run ARGS=... > file` holds tav's output only.
MAKEFLAGS += --no-print-directory
RELEASE_DIR := build/release
TEST_DIR := build/test
TSAN_DIR := build/tsan
WINDOWS_DIR := build/windows
WINDOWS_TEST_DIR := build/test-windows
WINDOWS_TOOLCHAIN := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/MinGW-w64.cmake

.PHONY: all run test install package windows windows-package clean

all: $(RELEASE_DIR)/tav

$(RELEASE_DIR)/tav: FORCE
	@tools/linux-tools.sh
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DTAV_TESTS=OFF \
	  $(if $(MAINTAINER),"-DTAV_PACKAGE_MAINTAINER=$(MAINTAINER)") >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target tav >&2

run: $(RELEASE_DIR)/tav
	@./$(RELEASE_DIR)/tav $(ARGS)

# The Linux suites, then the Windows ones under Wine beside tav.exe against the Linux binary;
# where the Windows tools cannot be had, a line says so and the Linux suites stand alone.
test:
	@tools/linux-tools.sh
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DTAV_SANITIZE=ON -DTAV_WERROR=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --no-tests=error
	@cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DTAV_TSAN=ON -DTAV_WERROR=ON >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target tav_tsan_tests
	@echo "ThreadSanitizer: the host drive's, read-ahead's and walks' suites"
	@TSAN_OPTIONS=halt_on_error=1 $(TSAN_DIR)/tests/tav_tsan_tests --gtest_brief=1
	@if missing=$$(tools/windows-tools.sh test 2>&1 >/dev/null); then \
	  cmake -S . -B $(WINDOWS_TEST_DIR) $(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Debug -DTAV_WERROR=ON \
	    -DTAV_LINUX_BINARY=$(CURDIR)/$(TEST_DIR)/tav >/dev/null && \
	  cmake --build $(WINDOWS_TEST_DIR) -j $(JOBS) && \
	  cd $(WINDOWS_TEST_DIR) && ctest --output-on-failure -j $(JOBS) --no-tests=error; \
	else \
	  echo "Windows suites skipped: $$missing"; \
	fi

install: $(RELEASE_DIR)/tav
	@cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

package: $(RELEASE_DIR)/tav
	@cd $(RELEASE_DIR) && cpack -G DEB

windows:
	@tools/windows-tools.sh build
	@cmake -S . -B $(WINDOWS_DIR) $(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release -DTAV_TESTS=OFF >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target tav >&2

windows-package: windows
	@cmake -DSOURCE_DIR=$(CURDIR) -DBUILD_DIR=$(CURDIR)/$(WINDOWS_DIR) \
	  -DVERSION=$$(sed -n 's/^project(tav VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt) \
	  -P cmake/WindowsPackage.cmake

clean:
	rm -rf build

FORCE:
