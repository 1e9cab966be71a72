# The two commands a new user runs are `make run` and `make test`; each sets up
# what it needs first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
# `make run` plays the game round from the shipped input scripts on a data
# folder of its own that starts empty each time: the first mission as a new
# player, then the second run (the menu, a mission won, the menu again) on
# what the first left, then the menu tour, the missions run, the gun page's
# upgrades online (store packs, an import skipped, one ended by the clock),
# the online run, the boss run, the daily run, the underwater run, the
# retry run and the menus run, each on what the one before left. RUN_ARGS
# plays one run alone instead, on the folder as it is (e.g.
# RUN_ARGS="$(SECOND_RUN_ARGS)" after a `make run`).
RUN_DATA ?= $(BUILD)/run-data
FIRST_RUN_ARGS = --data-dir $(RUN_DATA) --seconds 45 --input tests/app/first_mission.txt
SECOND_RUN_ARGS = --data-dir $(RUN_DATA) --seconds 100 --input tests/app/second_run.txt
THIRD_MENU_TOUR_ARGS = --data-dir $(RUN_DATA) --seconds 112 --online --language German --input tests/app/menu_tour.txt
MISSIONS_RUN_ARGS = --data-dir $(RUN_DATA) --seconds 610 --input tests/app/missions_run.txt
GUN_UPGRADES_ARGS = --data-dir $(RUN_DATA) --seconds 172 --online --input tests/app/gun_upgrades.txt
ONLINE_RUN_ARGS = --data-dir $(RUN_DATA) --seconds 420 --online --input tests/app/online_run.txt
# The boss run, offline: the Map page's first boss launched, presented and won.
BOSS_RUN_ARGS = --data-dir $(RUN_DATA) --seconds 170 --input tests/app/boss_run.txt
# The daily run, online: the second boss won through its QTE, the starter pack
# its win starts bought for real money, the day's daily hunt won.
DAILY_RUN_ARGS = --data-dir $(RUN_DATA) --seconds 390 --online --input tests/app/daily_run.txt
# The underwater run, offline: the next day's daily hunt, under water, won.
UNDERWATER_RUN_ARGS = --data-dir $(RUN_DATA) --seconds 150 --input tests/app/underwater_run.txt
# The retry run, offline: the next main contract lost to the wounded target's
# attack and started again, paused with the HUD's pause button, won by a head
# shot.
RETRY_RUN_ARGS = --data-dir $(RUN_DATA) --seconds 205 --input tests/app/retry_run.txt
# The menus run, online: the gun page's and the Map page's arrows, the next
# contract launched with the Map page's play button and won, the options'
# slider and switches, unlimited energy bought.
MENUS_RUN_ARGS = --data-dir $(RUN_DATA) --seconds 97 --online --input tests/app/menus_run.txt
RUN_ARGS ?=

LINT_DIRS = engine game content app tests bench

.PHONY: help setup configure build run test test-asan bench lint clean

help:
	@echo "make run        build the program and play the game round headless: the first mission, the second run,"
	@echo "                the menu tour, the missions run, the gun upgrades, the online run, the boss run, the daily run, the underwater run,"
	@echo "                the retry run and the menus run,"
	@echo "                each on the folder the one before leaves"
	@echo "                first:     build/hunt $(FIRST_RUN_ARGS)"
	@echo "                second:    build/hunt $(SECOND_RUN_ARGS)"
	@echo "                menu tour: build/hunt $(THIRD_MENU_TOUR_ARGS)"
	@echo "                missions:  build/hunt $(MISSIONS_RUN_ARGS)"
	@echo "                guns:      build/hunt $(GUN_UPGRADES_ARGS)"
	@echo "                online:    build/hunt $(ONLINE_RUN_ARGS)"
	@echo "                boss:      build/hunt $(BOSS_RUN_ARGS)"
	@echo "                daily:     build/hunt $(DAILY_RUN_ARGS)"
	@echo "                underwater: build/hunt $(UNDERWATER_RUN_ARGS)"
	@echo "                retry:     build/hunt $(RETRY_RUN_ARGS)"
	@echo "                menus:     build/hunt $(MENUS_RUN_ARGS)"
	@echo "                (RUN_ARGS=\"...\" plays one run alone, e.g. one of these changed)"
	@echo "                JOBS=N sets the parallel jobs of every target (default: nproc)"
	@echo "make test       build everything and run every test"
	@echo "make test-asan  the tests under AddressSanitizer and UndefinedBehaviorSanitizer ($(ASAN_BUILD)/)"
	@echo "make bench      build and run the benchmarks in Release (build-bench/)"
	@echo "make lint       check the formatting and that every generated content file is up to date"
	@echo "make build      build the program and every test program"
	@echo "make clean      remove the build folders"

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program: the test programs are not needed to play.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target hunt
ifeq ($(strip $(RUN_ARGS)),)
	rm -rf $(RUN_DATA)
	./$(BUILD)/hunt $(FIRST_RUN_ARGS)
	./$(BUILD)/hunt $(SECOND_RUN_ARGS)
	./$(BUILD)/hunt $(THIRD_MENU_TOUR_ARGS)
	./$(BUILD)/hunt $(MISSIONS_RUN_ARGS)
	./$(BUILD)/hunt $(GUN_UPGRADES_ARGS)
	./$(BUILD)/hunt $(ONLINE_RUN_ARGS)
	./$(BUILD)/hunt $(BOSS_RUN_ARGS)
	./$(BUILD)/hunt $(DAILY_RUN_ARGS)
	./$(BUILD)/hunt $(UNDERWATER_RUN_ARGS)
	./$(BUILD)/hunt $(RETRY_RUN_ARGS)
	./$(BUILD)/hunt $(MENUS_RUN_ARGS)
else
	./$(BUILD)/hunt $(RUN_ARGS)
endif

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHUNT_SANITIZE=ON -DHUNT_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUNT_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

lint: setup
	find $(LINT_DIRS) \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -n 1 -P $(JOBS) clang-format-14 --dry-run --Werror
	python3 content/tools/make_tables.py --check
	python3 content/tools/make_map_spawners.py --check
	python3 content/tools/make_debug_tables.py --check
	python3 content/tools/language_characters.py --check
	python3 content/tools/make_bundle_config.py --check
	python3 content/tools/make_popup_layouts.py --check
	python3 content/tools/make_routes.py --check

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench
