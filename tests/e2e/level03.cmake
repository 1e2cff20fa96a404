# End-to-end run of the colour-swap mini-game on the three devices.
add_test(NAME e2e.level03 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level03.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level03 PROPERTIES TIMEOUT 300)
