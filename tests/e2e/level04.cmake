# End-to-end run of the flying-frog mini-game on the three devices.
add_test(NAME e2e.level04 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level04.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level04 PROPERTIES TIMEOUT 300)
