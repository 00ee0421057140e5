# The runner driven end to end: a small fixture application (fixture_app.cpp) linked with the
# runner instead of the game, scripts from tests/fixtures/scripts, and check.sh judging exit
# codes and output. One line per case.
add_executable(tidewit_fixture ${CMAKE_CURRENT_LIST_DIR}/fixture_app.cpp ${CMAKE_SOURCE_DIR}/tools/runner/main.cpp)
target_link_libraries(tidewit_fixture PRIVATE tw_runner tw_engine)
if(TARGET test_runner)
  target_link_libraries(test_runner PRIVATE tw_runner)
endif()
# The window's event tests build SDL events by hand (tests/engine/render has no tests.cmake of
# its own: only one folder level is searched for them).
if(TARGET test_engine_render)
  target_link_libraries(test_engine_render PRIVATE PkgConfig::SDL2)
endif()

set(TW_RUNNER_TESTS ${CMAKE_CURRENT_LIST_DIR})
set(TW_SCRIPTS ${CMAKE_SOURCE_DIR}/tests/fixtures/scripts)
set(TW_FIX $<TARGET_FILE:tidewit_fixture>)

function(tw_runner_case name code)
  add_test(NAME runner_${name} COMMAND ${TW_RUNNER_TESTS}/check.sh ${code} ${ARGN})
  set_tests_properties(runner_${name} PROPERTIES TIMEOUT 120
    ENVIRONMENT "TIDEWIT_ASSETS=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy")
endfunction()

set(H --headless --store store.sqlite)

# --- command line -------------------------------------------------------------------------------
tw_runner_case(help 0 --out "^usage: tidewit" --out "--script FILE" -- ${TW_FIX} --help)
tw_runner_case(unknown_option 2 --err "unknown option '--bogus'" -- ${TW_FIX} --bogus)
tw_runner_case(positional_argument 2 --err "unknown option 'extra'" -- ${TW_FIX} --headless extra)
tw_runner_case(bad_frames 2 --err "--frames needs a whole number.*'ten'" -- ${TW_FIX} --headless --frames ten)
tw_runner_case(negative_frames 2 --err "--frames needs a whole number.*'-1'" -- ${TW_FIX} --headless --frames=-1)
tw_runner_case(seed_without_value 2 --err "--seed needs a number" -- ${TW_FIX} --headless --seed)
tw_runner_case(bad_seed 2 --err "--seed needs a whole number.*'1x'" -- ${TW_FIX} --headless --seed 1x)
tw_runner_case(flag_with_value 2 --err "--trace takes no value" -- ${TW_FIX} --trace=yes)
tw_runner_case(missing_script 2 --err "cannot read the script '/nonexistent/s.txt'" -- ${TW_FIX} ${H} --script /nonexistent/s.txt)

# --store names a regular file or a new one in a folder that exists; anything else is refused
# before anything is made (as root SQLite would put "null-journal" beside /dev/null).
tw_runner_case(store_folder 2 --err "^tidewit: --store: '\\.' is a folder, not a store file$" --err-lines 1
  --no-file .-journal -- ${TW_FIX} --headless --frames 2 --store .)
tw_runner_case(store_fifo 2 --err "^tidewit: --store: 'f' is a FIFO, not a store file$" --err-lines 1 --no-file f-journal
  -- sh -c "mkfifo f && exec \"$@\"" sh ${TW_FIX} --headless --frames 2 --store f)
tw_runner_case(store_device 2 --err "^tidewit: --store: '/dev/null' is a device, not a store file$" --err-lines 1
  --no-file /dev/null-journal --no-file /dev/null-wal -- ${TW_FIX} --headless --frames 2 --store /dev/null)
tw_runner_case(store_missing_folder 2
  --err "^tidewit: --store: 'no/such/s.sqlite' is in the folder 'no/such', which does not exist$" --err-lines 1
  --no-file no -- ${TW_FIX} --headless --frames 2 --store no/such/s.sqlite)
tw_runner_case(store_new_file 0 -- ${TW_FIX} --headless --frames 2 --store new.sqlite)
# Values that never reach the file (here another program's database, left as it is) fail the run.
tw_runner_case(store_values_lost 1 --err "^tidewit: 1 store value\\(s\\) could not be written to 'other.db'$"
  -- sh -c "python3 \"$0\" other.db && exec \"$@\"" ${TW_RUNNER_TESTS}/make_foreign_db.py
  ${TW_FIX} --headless --store other.db --script ${TW_SCRIPTS}/trace.txt)

# --- trace --------------------------------------------------------------------------------------
tw_runner_case(trace_lines 0
  --out "^0 scene FixtureHome$" --out "^0 log info fixture: random [0-9]+$" --out "^0 missing fixture/absent.png$"
  --out "^[0-9]+ store set taps 1$" --out "^[0-9]+ sound sounds/_click.wav$" --out "^[0-9]+ scene FixtureSecond$"
  -- ${TW_FIX} ${H} --trace --script ${TW_SCRIPTS}/trace.txt)
# Each event on a line of its own, whatever else the game prints or logs.
tw_runner_case(trace_lines_whole 0 --out "^0 log info fixture: two\\\\nlines$" --no-out "^([^0-9]|$)" --no-out "stray"
  --err "stray output" -- ${TW_FIX} ${H} --trace --script ${TW_SCRIPTS}/trace.txt)
tw_runner_case(trace_frames 0 --out "^42 store set taps 1$" -- ${TW_FIX} ${H} --trace --script ${TW_SCRIPTS}/timing.txt)
tw_runner_case(no_trace_without_flag 0 --no-out "scene" -- ${TW_FIX} ${H} --frames 3)
tw_runner_case(frames_limit_script 0 --no-out "store set taps" -- ${TW_FIX} ${H} --trace --frames 20 --script ${TW_SCRIPTS}/timing.txt)
add_test(NAME runner_seed_repeats COMMAND ${TW_RUNNER_TESTS}/seed_twice.sh ${TW_FIX} ${TW_SCRIPTS}/taps.txt)
set_tests_properties(runner_seed_repeats PROPERTIES TIMEOUT 120 ENVIRONMENT "TIDEWIT_ASSETS=${CMAKE_SOURCE_DIR}/assets")

# --- scripts ------------------------------------------------------------------------------------
tw_runner_case(script_taps 0 --png taps.png -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/taps.txt)
tw_runner_case(script_drag 0 -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/drag.txt)
tw_runner_case(script_back_key 0 -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/back.txt)
tw_runner_case(script_failures 1
  --err "failures.txt:2: expect scene Nope: running scene is FixtureHome$"
  --err "failures.txt:3: expect store taps 99: no value stored under 'taps'$"
  --err "failures.txt:4: expect text name=status wrong: text is 'ready'$"
  --err "failures.txt:5: expect visible name=secret: 1 node\\(s\\) named 'secret', 0 shown in scene FixtureHome$"
  --err "failures.txt:6: expect hidden name=go: 1 node\\(s\\) named 'go' shown in scene FixtureHome$"
  --err "failures.txt:7: tap name=ghost: no visible node named 'ghost' in scene FixtureHome$"
  --err "failures.txt:8: tap picture=fixture/star.png #5: 2 visible node\\(s\\) showing 'fixture/star.png', no #5$"
  --err "failures.txt:9: expect text name=go anything: node 'go' is a Sprite, which shows no text$"
  --err "failures.txt:10: expect store never-set 1: no value stored under 'never-set'$"
  --err "failures.txt:11: screenshot /nonexistent-folder/shot.png: cannot write the screenshot"
  -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/failures.txt)
tw_runner_case(script_clip_pass 0 -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/clip_pass.txt)
tw_runner_case(script_clip_failures 1
  --err "clip_fail.txt:2: tap name=card #1: 1 visible node\\(s\\) named 'card', no #1$"
  --err "clip_fail.txt:3: tap picture=card.png #1: 1 visible node\\(s\\) showing 'card.png', no #1$"
  --err "clip_fail.txt:4: expect visible name=card #1: 2 node\\(s\\) named 'card', 1 shown in scene FixtureHome$"
  --err "clip_fail.txt:5: expect visible picture=card.png #1: 2 node\\(s\\) showing 'card.png', 1 shown in scene FixtureHome$"
  --err "clip_fail.txt:6: expect visible picture=nothing.png: no node showing 'nothing.png' in scene FixtureHome$"
  --err "clip_fail.txt:7: expect hidden picture=fixture/go.png: 1 node\\(s\\) showing 'fixture/go.png' shown in scene FixtureHome$"
  --err "clip_fail.txt:8: expect hidden name=card: 1 node\\(s\\) named 'card' shown in scene FixtureHome$"
  -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/clip_fail.txt)
tw_runner_case(script_malformed 1 --err "malformed.txt:2: jump 3 4: unknown command 'jump'$" --no-out "scene"
  -- ${TW_FIX} ${H} --trace --script ${TW_SCRIPTS}/malformed.txt)
tw_runner_case(script_game_ends_early 1 --err "early_end.txt:3: wait 1: the game ended before this line$"
  -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/early_end.txt)

# --- screenshots and the session with no display ------------------------------------------------
tw_runner_case(screenshot_option 0 --png shot.png -- ${TW_FIX} ${H} --frames 2 --screenshot shot.png)
tw_runner_case(screenshot_unwritable 1 --err "cannot write the screenshot '/nonexistent-folder/x.png'"
  -- ${TW_FIX} ${H} --frames 2 --screenshot /nonexistent-folder/x.png)
# No usable display, each way it happens (no variable, a display that does not answer, SDL left
# with its offscreen or dummy driver), and with the store and screenshot named.
foreach(mode unset dead fallback offscreen dummy named)
  add_test(NAME runner_no_display_${mode} COMMAND ${TW_RUNNER_TESTS}/no_display.sh ${TW_FIX} ${mode})
  set_tests_properties(runner_no_display_${mode} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
    ENVIRONMENT "TIDEWIT_ASSETS=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy")
endforeach()

# --- assets -------------------------------------------------------------------------------------
# A game with no assets beside it stops with one line naming where it looked, before the display
# is even asked for (a dead one here would print its own line).
tw_runner_case(assets_missing 3 --err "^tidewit: cannot find the game's assets \\(a folder holding pictures.json\\). looked in /.*/share/tidewit, /.*/assets\\. Set TIDEWIT_ASSETS" --err-lines 1
  -- sh -c "cp \"$0\" ./tidewit && exec env -u TIDEWIT_ASSETS DISPLAY=:97 ./tidewit --frames 2 --store s.sqlite" $<TARGET_FILE:tidewit>)
tw_runner_case(assets_variable_wrong 3 --err "looked in /nonexistent/assets\\. Set TIDEWIT_ASSETS" --err-lines 1 --no-file s.sqlite
  -- env TIDEWIT_ASSETS=/nonexistent/assets $<TARGET_FILE:tidewit> --headless --frames 2 --store s.sqlite)

# --- the game itself starts under the runner ------------------------------------------------------
tw_runner_case(game_starts 0 --out "^0 scene SelectGameLevel$" -- $<TARGET_FILE:tidewit> ${H} --trace --frames 30)

# --- --open: the game starts on any of its screen classes ---------------------------------------
# SCREEN, or SCREEN|CLASS|LINE... where the class differs or more script lines must hold.
set(TW_OPEN_SCREENS
  SelectGameLevel "SelectGameLevel:2|SelectGameLevel|expect hidden picture=qs1.png" SplashScr MainMenu MainMenu2
  "GMBlockSence|GMBlockSence|expect visible picture=UIBlock/NameBlock1.png"
  "GMBlockSence:10|GMBlockSence|expect visible picture=UIBlock/NameBlock10.png"
  CategoryGameLayer StartGameLayer HelloWorld MiniMainmenu TetrisGameScene CarLayerPlay "CarLayerOver:120|CarLayerOver"
  DTWScene NodGame
  XepDiem_Easy XepDiem_Medium XepDiem_Hard Tranh_ghep3x3 Tranh_ghep3x5 Tranh_puzzle3_3 Tranh_block Ech_echnhay_easy
  Ech_quacot Ech_batech Ech_echnhay_hard H2O_ext2_Scene H2O_nor_Sence H2O_ext1_Scene Box_wallEasy Box_normalMedium
  Box_wallMedium Box_normalHard Co_4ma Co_8hau Co_knighttour Xaycau_thangGameLayer Xaycau_xoayGameLayer
  Xaycau_cheoGameLayer Bridges_nor_2GameLayer Bridges_extGameLayer Bridges_norGameLayer Timduong_best_easy
  Timduong_XungDot Timduong_best_hard Rubik2_2_Scene Rubik3_3_Scene
  "Box_normalHard:3|Box_normalHard" "Tranh_block:15|Tranh_block")
foreach(n RANGE 1 35)
  list(APPEND TW_OPEN_SCREENS Game${n})
endforeach()
foreach(row IN LISTS TW_OPEN_SCREENS)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 screen)
  list(LENGTH fields count)
  set(class ${screen})
  set(lines "")
  if(count GREATER 1)
    list(GET fields 1 class)
  endif()
  if(count GREATER 2)
    list(SUBLIST fields 2 -1 lines)
  endif()
  string(REPLACE ":" "_" id "${screen}")
  add_test(NAME runner_open/${id} COMMAND ${TW_RUNNER_TESTS}/open_screen.sh $<TARGET_FILE:tidewit> ${screen} ${class} ${lines})
  set_tests_properties(runner_open/${id} PROPERTIES TIMEOUT 120 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endforeach()
tw_runner_case(open_unknown 2 --err "^tidewit: --open 'Nope' is no screen class of the game. it starts on SelectGameLevel:1-2, SplashScr, .*GMBlockSence:1-10, .*Game1 to Game35, .* XepDiem_Easy" --err-lines 1
  -- $<TARGET_FILE:tidewit> ${H} --open Nope)
tw_runner_case(open_past_the_puzzles 2 --err "'Game36' is no screen class" -- $<TARGET_FILE:tidewit> ${H} --open Game36)
tw_runner_case(open_block_out_of_range 2 --err "^tidewit: --open 'GMBlockSence:11': GMBlockSence takes a number from 1 to 10$"
  -- $<TARGET_FILE:tidewit> ${H} --open GMBlockSence:11)
tw_runner_case(open_bad_number 2 --err "'GMBlockSence:x': the number after ':' must be a whole number$"
  -- $<TARGET_FILE:tidewit> ${H} --open GMBlockSence:x)
tw_runner_case(open_number_not_taken 2 --err "'Game5:1': Game5 takes no number$" -- $<TARGET_FILE:tidewit> ${H} --open Game5:1)
tw_runner_case(open_entry_of_another 2
  --err "'XepDiem_Easy:5': entry 5 of the block-puzzle table holds Tranh_ghep3x5, not XepDiem_Easy$"
  -- $<TARGET_FILE:tidewit> ${H} --open XepDiem_Easy:5)
tw_runner_case(open_empty 2 --err "--open needs a screen class" -- $<TARGET_FILE:tidewit> ${H} --open=)

# --- the real window on a virtual display -------------------------------------------------------
add_test(NAME window_xvfb COMMAND ${TW_RUNNER_TESTS}/window_xvfb.sh ${TW_FIX} ${TW_SCRIPTS}/window_click.txt)
# The game itself on a live display: its window opens (never the headless fallback) and a click on
# the first card opens the first puzzle.
add_test(NAME window_xvfb_game COMMAND ${TW_RUNNER_TESTS}/window_xvfb.sh $<TARGET_FILE:tidewit>
  ${TW_SCRIPTS}/window_game.txt "^[0-9]+ scene Game1$")
set_tests_properties(window_xvfb window_xvfb_game PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
  ENVIRONMENT "TIDEWIT_ASSETS=${CMAKE_SOURCE_DIR}/assets")
add_test(NAME window_threads COMMAND ${TW_RUNNER_TESTS}/window_threads.sh ${TW_FIX})
set_tests_properties(window_threads PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
  ENVIRONMENT "TIDEWIT_ASSETS=${CMAKE_SOURCE_DIR}/assets")

# --- layout expectations: where nodes are drawn -------------------------------------------------
tw_runner_case(script_layout_holds 0 -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/layout_pass.txt)
tw_runner_case(script_layout_failures 1
  --err "layout_fail.txt:2: expect onscreen name=edge: drawn from \\([0-9]+, [0-9]+\\) to \\(1[3-9][0-9][0-9], [0-9]+\\), outside the 1280 x 800 screen$"
  --err "layout_fail.txt:3: expect apart name=badge name=star: 'badge' drawn from .* overlaps 'star' drawn from \\(455, 155\\) to \\(545, 245\\)$"
  --err "layout_fail.txt:4: expect onscreen name=secret: 0 shown node\\(s\\) named 'secret', no #0 in scene FixtureHome$"
  --err "layout_fail.txt:5: expect onscreen name=star #2: 2 shown node\\(s\\) named 'star', no #2 in scene FixtureHome$"
  --err "layout_fail.txt:6: expect apart name=go name=ghost: no shown node named 'ghost' in scene FixtureHome$"
  -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/layout_fail.txt)
tw_runner_case(script_layout_malformed 1 --err "layout_malformed.txt:2: expect apart name=go: expect apart needs name=A name=B$"
  -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/layout_malformed.txt)

# --- letter sizes: every word drawn large enough ------------------------------------------------
tw_runner_case(script_letters_hold 0 -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/letters_pass.txt)
tw_runner_case(script_letters_failures 1
  --err "letters_fail.txt:2: expect letters 18: 'fine print' \\(text 'small'\\) drawn at 12.0 points, 1 of [0-9]+ text\\(s\\) under 18$"
  --err "letters_fail.txt:3: expect letters 41 name=status: 'ready' \\(text 'status'\\) drawn at 40.0 points, 1 of 1 text\\(s\\) under 41$"
  --err "letters_fail.txt:4: expect letters 80 picture=go.png: 'Đi' \\(words of 'fixture/go.png' on 'go'\\) drawn at [0-9]+.[0-9] points, 1 of 1 text\\(s\\) under 80$"
  --err "letters_fail.txt:5: expect letters 18 name=secret: 0 shown node\\(s\\) named 'secret', no #0 in scene FixtureHome$"
  --err "letters_fail.txt:6: expect letters 18 name=star #2: 2 shown node\\(s\\) named 'star', no #2 in scene FixtureHome$"
  --err "letters_fail.txt:7: expect letters 18 name=backdrop: the node named 'backdrop' draws no words$"
  -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/letters_fail.txt)
tw_runner_case(script_letters_malformed 1
  --err "letters_malformed.txt:2: expect letters big: expect letters needs a size in points, above 0 and at most 512$"
  -- ${TW_FIX} ${H} --script ${TW_SCRIPTS}/letters_malformed.txt)
