# End-to-end run of the mini-game base layer (help, pause menu, leaving) on the three devices.
add_test(NAME e2e.levelbase COMMAND ${CMAKE_CURRENT_LIST_DIR}/levelbase.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.levelbase PROPERTIES TIMEOUT 300)
