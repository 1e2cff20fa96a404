# End-to-end run of the rail-cart mini-game on the three devices.
add_test(NAME e2e.level15 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level15.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level15 PROPERTIES TIMEOUT 300)
