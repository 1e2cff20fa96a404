# End-to-end run: every mini-game's level-select box starts it.
add_test(NAME e2e.every_level_box COMMAND ${CMAKE_CURRENT_LIST_DIR}/every_level_box.sh $<TARGET_FILE:bsk>)
