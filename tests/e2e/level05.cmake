# End-to-end run of the lily-pad mini-game on the three devices.
add_test(NAME e2e.level05 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level05.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level05 PROPERTIES TIMEOUT 300)
