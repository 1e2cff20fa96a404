# End-to-end run of the window shooting gallery on the three devices.
add_test(NAME e2e.level23 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level23.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level23 PROPERTIES TIMEOUT 300)
