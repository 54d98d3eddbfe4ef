# Draws the pictures of a graph directory that loomcast --graph-dir wrote, for
# loomcast_generate_manifest(... GRAPH_DIR <dir>):
#   cmake -DINDEX=<dir>/index.html -DDOT=<dot> -DRECORD=<file> -P LoomcastGraphDir.cmake
# renders each DOT file that the index names to the SVG file it names, both in <dir>, when the
# SVG is missing or the DOT file's hash in the index differs from the one recorded in <file> at
# its last drawing, printing "-- Drawing <name>.svg" for each. An SVG whose bytes come out the same is left untouched. <file> then records
# the index's figure lines; it lives in the directory CMake keeps for the step's target.

set(figure_line "^<figure id=\"[^\"]*\" data-dot=\"[^\"]*\" data-svg=\"[^\"]*\" data-fnv1a=\"[0-9a-f]+\">$")
file(STRINGS "${INDEX}" figures REGEX "${figure_line}")
set(drawn "")
if(EXISTS "${RECORD}")
    file(STRINGS "${RECORD}" drawn)
endif()
cmake_path(GET INDEX PARENT_PATH dir)
cmake_path(GET RECORD PARENT_PATH scratch)
set(record "")
foreach(figure IN LISTS figures)
    string(REGEX MATCH "data-dot=\"([^\"]*)\" data-svg=\"([^\"]*)\"" names "${figure}")
    set(dot "${dir}/${CMAKE_MATCH_1}")
    set(svg "${dir}/${CMAKE_MATCH_2}")
    list(FIND drawn "${figure}" at)
    if(NOT EXISTS "${svg}" OR at EQUAL -1)
        message(STATUS "Drawing ${CMAKE_MATCH_2}")
        execute_process(COMMAND "${DOT}" -Tsvg "${dot}" -o "${scratch}/drawing.svg"
            RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "'${DOT}' failed to render '${dot}' (${rc})")
        endif()
        file(COPY_FILE "${scratch}/drawing.svg" "${svg}" ONLY_IF_DIFFERENT)
        file(REMOVE "${scratch}/drawing.svg")
    endif()
    string(APPEND record "${figure}\n")
endforeach()
file(WRITE "${RECORD}" "${record}")
