# End-to-end run of the astro-frog counting mini-game on the three devices.
add_test(NAME e2e.level02 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level02.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level02 PROPERTIES TIMEOUT 300)
