# End-to-end runs of the leaderboards, from the achievements screen's leaderboard button.
add_test(NAME e2e.leaderboards COMMAND ${CMAKE_CURRENT_LIST_DIR}/leaderboards.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.leaderboards PROPERTIES TIMEOUT 300)
