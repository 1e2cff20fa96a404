# End-to-end run of the settings and credits screens.
add_test(NAME e2e.settings COMMAND ${CMAKE_CURRENT_LIST_DIR}/settings.sh $<TARGET_FILE:bsk>)
set_tests_properties(e2e.settings PROPERTIES TIMEOUT 300)
