# The arcade corner played through the runner, from the start screen. Each script sets the store
# keys it relies on first, so a store file left by an earlier run changes nothing.
if(TARGET tidewit)
  foreach(script menu tetris_idle tetris_play)
    add_test(NAME arcade_script_${script}
      COMMAND $<TARGET_FILE:tidewit> --headless --seed 1
              --script ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/arcade_${script}.txt
              --store ${CMAKE_BINARY_DIR}/arcade_${script}.sqlite)
    set_tests_properties(arcade_script_${script} PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# The car race, the dark tiles and the two-lane runner, each played from the start screen to its
# game over and on through Replay and Menu. The runner's walls come only for clock readings whose
# first draw passes its 1-in-3 spawn test, so its script runs with such a seed.
if(TARGET tidewit)
  foreach(entry "car_race 1" "dtw_tap 1" "nod_run 7")
    separate_arguments(entry)
    list(GET entry 0 script)
    list(GET entry 1 seed)
    add_test(NAME arcade_script_${script}
      COMMAND $<TARGET_FILE:tidewit> --headless --seed ${seed}
              --script ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/arcade_${script}.txt
              --store ${CMAKE_BINARY_DIR}/arcade_${script}.sqlite
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(arcade_script_${script} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
