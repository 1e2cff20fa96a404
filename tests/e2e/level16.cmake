# End-to-end run of the space jet-pack mini-game on the three devices.
add_test(NAME e2e.level16 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level16.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.level16 PROPERTIES TIMEOUT 600)
