# End-to-end run of the candy-logs mini-game on the three devices.
add_test(NAME e2e.level08 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level08.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level08 PROPERTIES TIMEOUT 600)
