# The helpers the package test scripts share (included by PackageTest.cmake and
# DepfilePaths.cmake, which run with cmake -P).

# Ends the test with `what` and the output that shows it.
function(fail what output)
    message(FATAL_ERROR "${what}\n--- output ---\n${output}")
endfunction()

# Runs a command; fails the test unless its exit status is 0. Its output goes to `out_var`.
function(run out_var)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        string(JOIN " " command ${ARGN})
        fail("'${command}' failed (${rc})" "${out}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()
