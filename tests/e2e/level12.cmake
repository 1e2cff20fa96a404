# End-to-end run of the bath mini-game on the three devices and from the level select.
add_test(NAME e2e.level12 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level12.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level12 PROPERTIES TIMEOUT 600)
