# The two-seat crossings (puzzles 2, 3, 4, 11 and 12) played through the runner from the start
# screen to their wins. Each run starts from a fresh store and must show one interstitial.
if(TARGET tidewit)
  foreach(puzzle 2 3 4 11 12)
    add_test(NAME iq_script_game${puzzle}_win
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/../iq/run_script.sh $<TARGET_FILE:tidewit>
              ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/iq_game${puzzle}_win.txt
              ${CMAKE_BINARY_DIR}/iq_game${puzzle}_win.sqlite
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(iq_script_game${puzzle}_win PROPERTIES TIMEOUT 300)
  endforeach()
endif()
