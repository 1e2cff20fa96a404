# End-to-end run of the frog-popping mini-game on the three devices.
add_test(NAME e2e.level01 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level01.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level01 PROPERTIES TIMEOUT 300)
