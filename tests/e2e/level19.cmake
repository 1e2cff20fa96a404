# End-to-end run of the toy-factory mini-game on the three devices.
add_test(NAME e2e.level19 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level19.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level19 PROPERTIES TIMEOUT 300)
