# End-to-end run of the main road (launch, level select, a play, results, replay) on the three devices.
add_test(NAME e2e.main_road COMMAND ${CMAKE_CURRENT_LIST_DIR}/main_road.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.main_road PROPERTIES TIMEOUT 300)
