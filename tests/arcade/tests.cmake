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
