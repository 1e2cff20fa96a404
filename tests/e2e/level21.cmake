# End-to-end run of the two-player volleyball mini-game on the three devices.
add_test(NAME e2e.level21 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level21.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level21 PROPERTIES TIMEOUT 300)
