# End-to-end run of the stick-climbing mini-game on the three devices and from the level select.
add_test(NAME e2e.level09 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level09.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level09 PROPERTIES TIMEOUT 600)
