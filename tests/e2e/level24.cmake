# End-to-end run of the underwater maze on the three devices and from the level select.
add_test(NAME e2e.level24 COMMAND ${CMAKE_CURRENT_LIST_DIR}/level24.sh $<TARGET_FILE:bsk>)
