# Puzzle 1 played through the runner from the start screen: its win, each loss and the taps it
# must refuse. Each run starts from a fresh store and must show one interstitial for its result.
if(TARGET tidewit)
  foreach(script win loss_empty loss_wolf loss_cabbage refused)
    add_test(NAME iq_script_game1_${script}
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:tidewit>
              ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game1_${script}.txt
              ${CMAKE_BINARY_DIR}/iq_game1_${script}.sqlite
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game1_${script} PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# The board puzzles against the clock, each played from the start screen to its win.
if(TARGET tidewit)
  foreach(puzzle 31 32 33 34 35)
    add_test(NAME iq_script_game${puzzle}_win
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:tidewit>
              ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game${puzzle}_win.txt
              ${CMAKE_BINARY_DIR}/iq_game${puzzle}_win.sqlite
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game${puzzle}_win PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# The frogs, the police and the thief, the tower and the poisoned cheese, each played from the
# start screen to its win.
if(TARGET tidewit)
  foreach(puzzle 5 7 8 29)
    add_test(NAME iq_script_game${puzzle}_win
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:tidewit>
              ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game${puzzle}_win.txt
              ${CMAKE_BINARY_DIR}/iq_game${puzzle}_win.sqlite
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game${puzzle}_win PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# The jugs, the hourglasses, the candy scale and the egg code, each played from the start screen
# to its win.
if(TARGET tidewit)
  foreach(puzzle 6 25 26 27 28 30)
    add_test(NAME iq_script_game${puzzle}_win
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:tidewit>
              ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game${puzzle}_win.txt
              ${CMAKE_BINARY_DIR}/iq_game${puzzle}_win.sqlite
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game${puzzle}_win PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# The four couples and the food-chain crossings, each played from the start screen to its win.
# Puzzles 18 and 19 open only through Next, so their scripts win 17 (and 18) on the way and show
# one interstitial per puzzle won: they run without the single-interstitial check.
if(TARGET tidewit)
  foreach(puzzle 16 17 20 21 22 23 24)
    add_test(NAME iq_script_game${puzzle}_win
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:tidewit>
              ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game${puzzle}_win.txt
              ${CMAKE_BINARY_DIR}/iq_game${puzzle}_win.sqlite
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game${puzzle}_win PROPERTIES TIMEOUT 300)
  endforeach()
  foreach(puzzle 18 19)
    add_test(NAME iq_script_game${puzzle}_win
      COMMAND $<TARGET_FILE:tidewit> --headless --seed 1 --store ${CMAKE_BINARY_DIR}/iq_game${puzzle}_win.sqlite
              --script ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game${puzzle}_win.txt
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game${puzzle}_win PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# The balance, the knight's tour and the five pies, each played from the start screen to its win.
# Puzzles 9 and 10 open only through Next, so their scripts win 8 (and 9) on the way and show one
# interstitial per puzzle won: they run without the single-interstitial check.
if(TARGET tidewit)
  foreach(puzzle 13 14 15)
    add_test(NAME iq_script_game${puzzle}_win
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:tidewit>
              ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game${puzzle}_win.txt
              ${CMAKE_BINARY_DIR}/iq_game${puzzle}_win.sqlite
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game${puzzle}_win PROPERTIES TIMEOUT 300)
  endforeach()
  foreach(puzzle 9 10)
    add_test(NAME iq_script_game${puzzle}_win
      COMMAND $<TARGET_FILE:tidewit> --headless --seed 1 --store ${CMAKE_BINARY_DIR}/iq_game${puzzle}_win.sqlite
              --script ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game${puzzle}_win.txt
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game${puzzle}_win PROPERTIES TIMEOUT 300)
  endforeach()
endif()
