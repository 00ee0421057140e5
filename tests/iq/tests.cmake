# The IQ puzzles played through the runner from the start screen.
if(TARGET tidewit)
  # Puzzle 1: its win, each loss and the taps it must refuse.
  set(iq_runs game1_win game1_loss_empty game1_loss_wolf game1_loss_cabbage game1_refused)
  # Every other puzzle that a start-screen slot opens, played to its win.
  foreach(puzzle 2 3 4 5 6 7 8 11 12 13 14 15 16 17 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35)
    list(APPEND iq_runs game${puzzle}_win)
  endforeach()
  # Each of these starts from a fresh store and must show one interstitial for its result.
  foreach(run ${iq_runs})
    add_test(NAME iq_script_${run}
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:tidewit>
              ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_${run}.txt
              ${CMAKE_BINARY_DIR}/iq_${run}.sqlite
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_${run} PROPERTIES TIMEOUT 300)
  endforeach()
  # Puzzles 9, 10, 18 and 19 open only through Next, so their scripts win the puzzles before them
  # on the way (one interstitial each): they run without the single-interstitial check.
  foreach(puzzle 9 10 18 19)
    add_test(NAME iq_script_game${puzzle}_win
      COMMAND $<TARGET_FILE:tidewit> --headless --seed 1 --store ${CMAKE_BINARY_DIR}/iq_game${puzzle}_win.sqlite
              --script ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game${puzzle}_win.txt
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game${puzzle}_win PROPERTIES TIMEOUT 300)
  endforeach()
endif()
