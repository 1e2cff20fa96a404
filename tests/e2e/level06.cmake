# End-to-end run of the fruit conveyor on the three devices.
add_test(NAME e2e.level06 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level06.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level06 PROPERTIES TIMEOUT 300)
