# End-to-end run of the balloon duel on the three devices.
add_test(NAME e2e.level18 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level18.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level18 PROPERTIES TIMEOUT 300)
