# End-to-end run of the tower building on the three devices.
add_test(NAME e2e.level07 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level07.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level07 PROPERTIES TIMEOUT 300)
