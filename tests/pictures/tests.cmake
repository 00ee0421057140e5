# The pictures are real: every picture the game names is a file or a manifest entry, and only
# buttons, panels, frames and text pictures carry words in the manifest (plain python3).
add_test(NAME pictures/check COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/pictures/check_pictures.py
         ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/src)
# The contact sheet shoots each script's own screen and its result, not the screen Next opens.
add_test(NAME pictures/contact_sheet COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/pictures/test_contact_sheet.py)
# The check itself, on small asset trees: words drawn into a picture never show mirrored.
add_test(NAME pictures/check_rules COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/pictures/test_check_pictures.py)
