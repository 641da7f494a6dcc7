# The two set-up commands: `make run` and `make test`. Both install the Debian
# packages that are missing, configure and build in build/: `make run` only
# the editor, `make test` everything, tests and benchmarks included. `make fuzz` runs
# the fuzz targets (fuzz/) for FUZZ_SECONDS each, built with clang in build-fuzz/.
BUILD := build
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

CONFIGURE := cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The files make install last put in place, one a line, DESTDIR included;
# make uninstall removes them. Kept apart from CMake's install_manifest.txt,
# which names them without DESTDIR and which every install rewrites, the
# tests' staged installs and make deb's included.
INSTALLED ?= $(BUILD)/installed-files.txt
# Runs a command as root only when the folder it writes to needs it.
AS_OWNER = bash scripts/as-owner.sh

FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=

.PHONY: deps deps-run deps-deb fuzz-deps configure-run configure build run test install uninstall deb fuzz clean

deps:
	@bash scripts/install-deps.sh test
deps-run:
	@bash scripts/install-deps.sh run
deps-deb:
	@bash scripts/install-deps.sh deb

# A folder first configured by make run has no tests, so that GoogleTest need
# not be there; make test turns them on in the same folder, which keeps every
# object file already built.
configure-run: deps-run
	@test -f $(BUILD)/build.ninja || $(CONFIGURE) -DBUILD_TESTING=OFF

# Also clang and libFuzzer, for the fuzz targets' smoke test in `make test`.
fuzz-deps:
	@bash scripts/install-deps.sh fuzz

configure: deps
	@test -f $(BUILD)/build.ninja && grep -qx 'BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  $(CONFIGURE) -DBUILD_TESTING=ON

build: configure
	cmake --build $(BUILD)

run: configure-run
	cmake --build $(BUILD) --target rilo-html starter_settings
	./$(BUILD)/rilo-html $(ARGS)

test: fuzz-deps build
	cd $(BUILD) && ctest --output-on-failure --timeout 300

install: configure-run
	cmake --build $(BUILD) --target rilo-html rilo_install_data
	$(AS_OWNER) "$(DESTDIR)$(PREFIX)" env DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	awk -v destdir="$(DESTDIR)" '{ print destdir $$0 }' $(BUILD)/install_manifest.txt >$(INSTALLED)
	$(AS_OWNER) "$(DESTDIR)$(PREFIX)" bash scripts/refresh-desktop.sh $(if $(DESTDIR),staged,install) "$(DESTDIR)$(PREFIX)"

uninstall:
	@test -f $(INSTALLED) || { echo "make uninstall: no $(INSTALLED); nothing was installed from this tree" >&2; exit 1; }
	$(AS_OWNER) "$$(head -n1 $(INSTALLED))" bash scripts/uninstall.sh $(INSTALLED)
	$(AS_OWNER) "$$(head -n1 $(INSTALLED))" bash scripts/refresh-desktop.sh uninstall "$$(sed -n 's|/share/applications/[^/]*$$||p' $(INSTALLED) | head -n1)"
	rm -f $(INSTALLED)

deb: configure-run deps-deb
	cmake --build $(BUILD) --target rilo-html rilo_install_data
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/rilo-html_*.deb
fuzz: fuzz-deps
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
