# The box puzzles played through the runner from the start screen: each shipped map to its win
# (the seed picks the map), and a puzzle left alone until its clock runs out. Each script sets
# the store keys it checks first, so a store left by an earlier run changes nothing.
if(TARGET tidewit)
  foreach(run push_medium1:1 push_medium2:2 push_hard1:1 push_hard2:2 slide_easy1:1 slide_easy2:2
              slide_medium:1 timeout:1 tranh_3x3:1 tranh_fill:1 tranh_jigsaw:1 xepdiem_easy:1 timduong_conflict:1 timduong_tour:1
              chess_knights:1 chess_queens:1 chess_tour:1 frog_crossing:1 frog_leaves_easy:1
              frog_leaves_hard:1 frog_catch:1 h2o_measure:1 h2o_tap:1 h2o_cut:1 rubik_2x2:1 rubik_3x3:1
              xaycau_thang:1 xaycau_cheo:1 bridges_easy:1 bridges_slide:1 bridges_hard:1)
    string(REPLACE ":" ";" parts ${run})
    list(GET parts 0 script)
    list(GET parts 1 seed)
    add_test(NAME block_script_${script}
      COMMAND $<TARGET_FILE:tidewit> --headless --seed ${seed}
              --store ${CMAKE_BINARY_DIR}/block_${script}.sqlite
              --script ${CMAKE_SOURCE_DIR}/tests/fixtures/scripts/block_${script}.txt)
    set_tests_properties(block_script_${script} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
