# End-to-end run of the colour-pairs mini-game on the three devices.
add_test(NAME e2e.level17 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level17.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level17 PROPERTIES TIMEOUT 300)
