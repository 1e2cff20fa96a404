# End-to-end runs of the results screen.
add_test(NAME e2e.results COMMAND ${CMAKE_CURRENT_LIST_DIR}/results.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.results PROPERTIES TIMEOUT 300)
