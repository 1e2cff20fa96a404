# End-to-end runs of the game's start.
add_test(NAME e2e.game_start COMMAND ${CMAKE_CURRENT_LIST_DIR}/game_start.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.game_start PROPERTIES TIMEOUT 300)
