# End-to-end runs of the level-select screen and the launch of a mini-game.
add_test(NAME e2e.select_level COMMAND ${CMAKE_CURRENT_LIST_DIR}/select_level.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.select_level PROPERTIES TIMEOUT 300)
