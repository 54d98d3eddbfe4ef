# The helpers the package test scripts share (included by PackageTest.cmake, DepfilePaths.cmake,
# SaveDuringStep.cmake and KilledDrawing.cmake, which run with cmake -P).

# Stops the script unless each variable named after `script` (its file name, for the line) is
# set and not empty.
function(require_variables script)
    foreach(var ${ARGN})
        if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
            message(FATAL_ERROR "${script}: ${var} is not set")
        endif()
    endforeach()
endfunction()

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

# Waits until the file system's clock has moved on: its time stamps are coarse, and an edit in
# the same tick as the last build's outputs would look to Make and Ninja no newer than them.
# `dir` takes two probe files for the while.
function(wait_for_clock_tick dir)
    file(TOUCH "${dir}/.tick-before")
    foreach(attempt RANGE 500)
        file(TOUCH "${dir}/.tick-after")
        # IS_NEWER_THAN is also true for equal time stamps.
        if(NOT "${dir}/.tick-before" IS_NEWER_THAN "${dir}/.tick-after")
            break()
        endif()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.002)
    endforeach()
    file(REMOVE "${dir}/.tick-before" "${dir}/.tick-after")
endfunction()
