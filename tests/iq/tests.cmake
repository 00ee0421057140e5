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
