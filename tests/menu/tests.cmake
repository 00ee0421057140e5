# The start screen played through the runner on a fresh store (check.sh runs it in a scratch folder).
if(TARGET tidewit)
  add_test(NAME menu_script_start
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../runner/check.sh 0
            --out "kit admob\\.show home"
            --out "scene SelectGameLevel"
            --out "sound sounds/_click\\.wav"
            --out "store set language e$"
            --out "store set language $"
            --png chapter2.png --png chapter1.png --png vietnamese.png
            -- $<TARGET_FILE:tidewit> --headless --seed 1 --trace --store store.sqlite
               --script ${CMAKE_CURRENT_LIST_DIR}/../fixtures/scripts/menu_start.txt)
  set_tests_properties(menu_script_start PROPERTIES TIMEOUT 120)
endif()
