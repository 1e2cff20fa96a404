# The monkey's short run on the three devices, its reproducibility and its sandbox (in the
# sanitizer build, the short sanitized run that CI keeps).
add_test(NAME e2e.monkey COMMAND ${CMAKE_CURRENT_LIST_DIR}/monkey.sh $<TARGET_FILE:bsk>)
