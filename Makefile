# Two entry points for a fresh Debian 12 machine:
#   make demo  installs what is missing, builds, makes the content and renders a demo
#   make test  installs what is missing, builds and runs every test with ctest
#   make fuzz  builds the fuzz targets and runs each for FUZZ_SECONDS, several at once
BUILD      ?= build
SANITIZE   ?= build-sanitize
TSAN       ?= build-tsan
BENCH      ?= build-bench
FUZZ       ?= build-fuzz
FUZZ_SECONDS ?= 180
JOBS       ?= $(shell nproc)
CONTENT    := $(abspath $(BUILD))/content
DEMO       := $(abspath $(BUILD))/demo
HOST       := $(BUILD)/tools/host/rumlo-host_artefacts/Release/rumlo-host
SHOT       := $(BUILD)/tools/shot/rumlo-shot
VST3       := $(BUILD)/plugin/Rumlo_artefacts/Release/VST3/Rumlo.vst3
VST2       := $(BUILD)/plugin/Rumlo_artefacts/Release/VST/libRumlo.so

.PHONY: all deps build test demo bench fuzz fuzz-build clean

all: build

deps:
	./scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The instrumented trees use the content and embedded data of the main tree.
MAIN_TREE  := -DRUMLO_MAIN_TREE=$(abspath $(BUILD))

$(SANITIZE)/build.ninja: | deps $(BUILD)/build.ninja
	cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUMLO_SANITIZE=ON $(MAIN_TREE)

$(TSAN)/build.ninja: | deps $(BUILD)/build.ninja
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUMLO_TSAN=ON $(MAIN_TREE)

# The fuzz targets need clang and libFuzzer.
$(FUZZ)/build.ninja: | deps $(BUILD)/build.ninja
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUMLO_FUZZ=ON $(MAIN_TREE)

test: build $(SANITIZE)/build.ninja $(TSAN)/build.ninja $(FUZZ)/build.ninja
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)
	cmake --build $(TSAN) -j $(JOBS)
	cd $(TSAN) && ctest --output-on-failure -j $(JOBS)
	cmake --build $(FUZZ) -j $(JOBS)
	cd $(FUZZ) && ctest --output-on-failure -j $(JOBS)

fuzz-build: $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS)

fuzz: fuzz-build
	./scripts/fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(JOBS)

demo: build
	mkdir -p $(DEMO) "$(CONTENT)/User Presets"
	chmod 1777 "$(CONTENT)/User Presets"
	$(HOST) info $(VST3)
	RUMLO_CONTENT_DIR=$(CONTENT) $(HOST) render $(VST3) --out $(DEMO)/rumlo-demo.wav \
	    --tempo 100 --notes 60:0:16:110,62:4:12:100,67:8:8:100,69:0:16:90
	RUMLO_CONTENT_DIR=$(CONTENT) $(HOST) render $(VST3) --out $(DEMO)/rumlo-preset-demo.wav \
	    --preset "$(CONTENT)/Factory Presets/03_Latin/01_Salsa Night.rumlopreset" \
	    --tempo 104 --notes 60:0:16:110,61:0:16:100,64:4:12:100,66:8:8:95,67:8:8:95,71:12:4:100
	RUMLO_CONTENT_DIR=$(CONTENT) $(SHOT) --out $(DEMO)
	@echo "Demo written to $(DEMO): rumlo-demo.wav, rumlo-preset-demo.wav (factory preset Salsa Night) and the editor pictures editor-*.png"

bench: deps
	cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DRUMLO_BUILD_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE) $(TSAN) $(BENCH) $(FUZZ)
