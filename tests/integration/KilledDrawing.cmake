# With CMake's Makefile generator, a build killed (SIGKILL, the whole build at once) while dot
# draws the graph's picture leaves no picture behind that Make takes for up to date: the next
# build runs the step again and draws the picture from the current graph, and the build after
# does nothing. Over the small project of depfile-paths/, with GRAPH, and a dot that copies the
# graph as its picture or, when asked by a file, kills the build's process group.
#
#   cmake -DBUILD_DIR=<loomcast build> -DWORK_DIR=<scratch> -DSHADERS=<shader tree>
#         -DPROJECT=<depfile-paths project> -DCXX=<compiler> -DQt6_DIR=<dir> -DMAKE=<make>
#         -P KilledDrawing.cmake

include("${CMAKE_CURRENT_LIST_DIR}/ScriptHelpers.cmake")
require_variables(KilledDrawing.cmake BUILD_DIR WORK_DIR SHADERS PROJECT CXX Qt6_DIR MAKE)

find_program(SETSID setsid)
if(NOT SETSID)
    message(STATUS "no setsid here: the build cannot be killed apart from the test")
    return()
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
set(tree "${WORK_DIR}/shaders")
file(MAKE_DIRECTORY "${tree}")
file(COPY "${SHADERS}/" DESTINATION "${tree}")
set(kill_request "${WORK_DIR}/kill-the-build")
set(dot "${WORK_DIR}/dot")
file(WRITE "${dot}" "#!/bin/sh\nif [ -f '${kill_request}' ]; then\n    rm -f '${kill_request}'\n    kill -KILL 0\n    sleep 10\nfi\ncp \"$2\" \"$4\"\n")
file(CHMOD "${dot}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(dir "${WORK_DIR}/build")
run(out "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${dir}" -G "Unix Makefiles"
    "-DCMAKE_MAKE_PROGRAM=${MAKE}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DQt6_DIR=${Qt6_DIR}"
    "-DLoomcast_DIR=${BUILD_DIR}" "-DSHADERS_DIR=${tree}" "-DGRAPH=generated/presets.dot"
    "-DLOOMCAST_DOT_EXECUTABLE=${dot}")
# The build in a process group of its own, which the dot may kill.
set(build "${SETSID}" --wait "${MAKE}" -C "${dir}")
set(graph "${dir}/generated/presets.dot")

# The picture is drawn from the current graph.
function(expect_current_picture what)
    file(READ "${graph}" graph_text)
    file(READ "${graph}.svg" picture)
    if(NOT picture STREQUAL graph_text)
        fail("${what}: the picture is not drawn from the current graph" "${out}")
    endif()
endfunction()

run(out ${build})
expect_current_picture("the first build")

# A change of the graph, whose drawing is killed with the build.
wait_for_clock_tick("${WORK_DIR}")
file(APPEND "${tree}/vulkan/components/scalefx-pass2.slang" "//! input scalefx_metric\nvoid main() {}\n")
file(WRITE "${kill_request}" "")
execute_process(COMMAND ${build} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0 OR EXISTS "${kill_request}")
    fail("the build was not killed while dot drew" "${out}")
endif()

run(out ${build})
if(NOT out MATCHES "Generating RenderGraphManifest.h")
    fail("the build after the killed one did not run the step" "${out}")
endif()
expect_current_picture("the build after the killed one")
run(out ${build})
if(out MATCHES "Generating RenderGraphManifest.h")
    fail("the build after that has work to do" "${out}")
endif()
