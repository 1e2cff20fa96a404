# End-to-end runs of the launcher.
add_test(NAME e2e.launcher COMMAND ${CMAKE_CURRENT_LIST_DIR}/launcher.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.launcher PROPERTIES TIMEOUT 300)
