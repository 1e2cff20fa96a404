# End-to-end runs of the launch over damaged and hostile data files.
add_test(NAME e2e.hostile_files COMMAND ${CMAKE_CURRENT_LIST_DIR}/hostile_files.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.hostile_files PROPERTIES TIMEOUT 300)
