# End-to-end run of the skateboard-road mini-game on the three devices.
add_test(NAME e2e.level11 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level11.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level11 PROPERTIES TIMEOUT 300)
