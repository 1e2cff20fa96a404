# The install: `cmake --install` into a temporary folder, the desktop files checked, and the
# installed launcher run from there, finding its resources by itself.
add_test(NAME e2e.install COMMAND ${CMAKE_CURRENT_LIST_DIR}/install.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
                                  ${BSK_APP_ID})
set_tests_properties(e2e.install PROPERTIES TIMEOUT 300)
