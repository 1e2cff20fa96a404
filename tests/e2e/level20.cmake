# End-to-end run of the colour-sorting mini-game on the three devices.
add_test(NAME e2e.level20 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level20.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level20 PROPERTIES TIMEOUT 300)
