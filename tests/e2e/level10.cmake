# End-to-end run of the two-player sumo mini-game on the three devices.
add_test(NAME e2e.level10 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level10.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level10 PROPERTIES TIMEOUT 300)
