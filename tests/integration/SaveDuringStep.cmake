# A save while the generation step runs, after loomcast's last look at its inputs: the next
# build runs the generator again and the header holds the saved text, with Ninja and with
# CMake's Makefile generator, with and without GRAPH_DIR, whether the step rewrote the header or
# left it as it was (then it stays untouched, time stamp included).
#
#   cmake -DBUILD_DIR=<loomcast build> -DWORK_DIR=<scratch> -DSHADERS=<shader tree>
#         -DPROJECT=<depfile-paths project> -DLOOMCAST=<loomcast> -DCXX=<compiler>
#         -DQt6_DIR=<dir> [-DNINJA=<ninja>] [-DMAKE=<make>] [-DREPORT=ON] -P SaveDuringStep.cmake
#
# REPORT prints "-- fresh: <case>" or "-- stale: <case>" for every case instead of stopping at
# the first stale one (to compare builds of loomcast).
# The generator is a wrapper (LOOMCAST_EXECUTABLE) that runs loomcast and then, when asked by
# a file, saves the input as an editor does (a new file renamed over it) before it exits, so
# the build tool finishes the step after the save.

include("${CMAKE_CURRENT_LIST_DIR}/ScriptHelpers.cmake")
require_variables(SaveDuringStep.cmake BUILD_DIR WORK_DIR SHADERS PROJECT LOOMCAST CXX Qt6_DIR)

set(diagnostics --error-format gnu --notes off --strict on)
set(wrapper "${WORK_DIR}/loomcast-saving")
set(request "${WORK_DIR}/save-now")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# The request names the file to save and holds its new text beside it (<file>.new).
file(WRITE "${wrapper}" "#!/bin/sh\n\"${LOOMCAST}\" \"$@\"\nstatus=$?\nif [ -f '${request}' ]; then\n    target=$(cat '${request}')\n    rm -f '${request}'\n    cp \"$target.new\" \"$target.saving\" && mv \"$target.saving\" \"$target\"\nfi\nexit $status\n")
file(CHMOD "${wrapper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(count_generations out_var output)
    string(REGEX MATCHALL "Generating RenderGraphManifest.h" runs "${output}")
    list(LENGTH runs count)
    set(${out_var} ${count} PARENT_SCOPE)
endfunction()

# The header is what loomcast makes of the tree as it is now.
function(expect_current_header what)
    run(out "${LOOMCAST}" --shaders-dir "${tree}" --out "${WORK_DIR}/expected.h" ${diagnostics})
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/expected.h"
        "${dir}/generated/RenderGraphManifest.h" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what}: the header is stale")
    endif()
endfunction()

# One case: `trigger` is appended to `trigger_file`, which starts the step; while it runs the
# wrapper saves rewind.glslp with another smear value, which changes the header.
function(save_during_step what trigger_file trigger keeps_header)
    set(header "${dir}/generated/RenderGraphManifest.h")
    file(TIMESTAMP "${header}" before "%s.%f" UTC)
    wait_for_clock_tick("${WORK_DIR}")
    file(APPEND "${tree}/${trigger_file}" "${trigger}\n")
    file(READ "${tree}/rewind.glslp" text)
    string(REGEX REPLACE "smear = \"[^\"]*\"" "smear = \"0.${smear}\"" text "${text}")
    math(EXPR next "${smear} + 1")
    set(smear ${next} PARENT_SCOPE)
    file(WRITE "${tree}/rewind.glslp.new" "${text}")
    file(WRITE "${request}" "${tree}/rewind.glslp")
    run(out ${build})
    count_generations(count "${out}")
    if(NOT count EQUAL 1 OR EXISTS "${request}")
        fail("${what}: the step with the save ran ${count} times" "${out}")
    endif()
    if(keeps_header)
        file(TIMESTAMP "${header}" after "%s.%f" UTC)
        if(NOT before STREQUAL after)
            fail("${what}: an unchanged header was rewritten" "${out}")
        endif()
    endif()
    run(out ${build})
    count_generations(count "${out}")
    if(NOT count EQUAL 1 AND REPORT)
        message(STATUS "stale: ${what}")
        # The next case starts from a header that holds the save.
        wait_for_clock_tick("${WORK_DIR}")
        file(TOUCH "${tree}/rewind.glslp")
        run(out ${build})
        return()
    endif()
    if(NOT count EQUAL 1)
        fail("${what}: the build after the save ran the generator ${count} times, not once" "${out}")
    endif()
    expect_current_header("${what}")
    if(REPORT)
        message(STATUS "fresh: ${what}")
    endif()
    run(out ${build})
    count_generations(count "${out}")
    if(NOT count EQUAL 0)
        fail("${what}: the build does not settle after the save" "${out}")
    endif()
endfunction()

foreach(generator Ninja "Unix Makefiles")
    if(generator STREQUAL "Ninja")
        set(make_program "${NINJA}")
        set(prefix ninja)
    else()
        set(make_program "${MAKE}")
        set(prefix makefiles)
    endif()
    if(NOT make_program)
        continue()
    endif()
    foreach(graph_dir "" graphs)
        set(name "${prefix}")
        if(graph_dir)
            set(name "${prefix}-graph-dir")
        endif()
        set(tree "${WORK_DIR}/${name}/shaders")
        file(MAKE_DIRECTORY "${tree}")
        file(COPY "${SHADERS}/" DESTINATION "${tree}")
        set(dir "${WORK_DIR}/${name}/build")
        run(out "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${dir}" -G "${generator}"
            "-DCMAKE_MAKE_PROGRAM=${make_program}" "-DCMAKE_CXX_COMPILER=${CXX}"
            "-DQt6_DIR=${Qt6_DIR}" "-DLoomcast_DIR=${BUILD_DIR}" "-DSHADERS_DIR=${tree}"
            "-DLOOMCAST_EXECUTABLE=${wrapper}" "-DGRAPH_DIR=${graph_dir}")
        set(build "${CMAKE_COMMAND}" --build "${dir}")
        run(out ${build})
        set(smear 1)
        save_during_step("${name}, header rewritten" vulkan/components/scalefx-pass2.slang
            "//! input scalefx_metric\nvoid main() {}" FALSE)
        save_during_step("${name}, header left as it was" vulkan/components/stock.slang
            "// a note that changes nothing" TRUE)
    endforeach()
endforeach()
