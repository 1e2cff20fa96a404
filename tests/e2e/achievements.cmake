# End-to-end runs of the achievements screen, reached from the main screen.
add_test(NAME e2e.achievements COMMAND ${CMAKE_CURRENT_LIST_DIR}/achievements.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.achievements PROPERTIES TIMEOUT 300)
