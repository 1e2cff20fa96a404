# End-to-end runs of the main screen.
add_test(NAME e2e.main_screen COMMAND ${CMAKE_CURRENT_LIST_DIR}/main_screen.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.main_screen PROPERTIES TIMEOUT 300)
