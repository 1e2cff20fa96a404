# End-to-end run of the underwater ascent on the three devices, and from the level select.
add_test(NAME e2e.level22 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level22.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level22 PROPERTIES TIMEOUT 300)
