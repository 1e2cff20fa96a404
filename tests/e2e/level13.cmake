# End-to-end run of the candy-bounce mini-game on the three devices.
add_test(NAME e2e.level13 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level13.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level13 PROPERTIES TIMEOUT 600)
