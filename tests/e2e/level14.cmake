# End-to-end run of the ball keep-up mini-game on the three devices.
add_test(NAME e2e.level14 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level14.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level14 PROPERTIES TIMEOUT 600)
