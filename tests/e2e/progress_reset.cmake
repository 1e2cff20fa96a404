# End-to-end run of the progress reset and its Game Center reset.
add_test(NAME e2e.progress_reset COMMAND ${CMAKE_CURRENT_LIST_DIR}/progress_reset.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.progress_reset PROPERTIES TIMEOUT 300)
