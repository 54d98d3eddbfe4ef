# With Ninja, loomcast_generate_manifest() runs loomcast in a step whose only output is a stamp,
# and the header and graphs are the outputs of a second step after it, which Ninja restats:
#   cmake -DOUTPUTS=<files> -P LoomcastOutputs.cmake -- <loomcast command>
# does nothing when every one of <files> is there (the step before wrote them, or left them as
# they were), and runs the loomcast command when one is missing (a deleted header is made again).

set(missing FALSE)
foreach(output IN LISTS OUTPUTS)
    if(NOT EXISTS "${output}")
        set(missing TRUE)
    endif()
endforeach()
if(NOT missing)
    return()
endif()

# The command: every argument after "--".
set(command "")
set(taking FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(taking)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
        set(taking TRUE)
    endif()
endforeach()
execute_process(COMMAND ${command} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "loomcast failed (${rc})")
endif()
