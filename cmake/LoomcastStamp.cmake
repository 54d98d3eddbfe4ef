# Make has no restat, so with the Makefile generators loomcast_generate_manifest() records each
# run in a stamp file, and Make needs the depfile to name that stamp instead of the header:
#   cmake -DDEPFILE=<loomcast's depfile> -DSTAMP=<stamp> -DOUT=<stamp's depfile>
#         -DOUTPUTS=<the step's outputs> [-DGRAPH=<graph> -DDOT=<dot>] -P LoomcastStamp.cmake
# writes <stamp's depfile> with the same prerequisites and the step's outputs besides, so
# that a deleted output runs the step again, renders <graph> to <graph>.svg with dot when the
# generator has rewritten the graph since the last rendering, then touches <stamp>. The
# outputs are all written before the stamp is touched, so none is newer than it. The stamp
# lives in the directory CMake keeps for the step's target.

# Make syntax: blanks and '#' are escaped with a backslash, '$' is doubled.
function(make_escape var path)
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE "#" "\\#" path "${path}")
    string(REPLACE " " "\\ " path "${path}")
    set(${var} "${path}" PARENT_SCOPE)
endfunction()

file(READ "${DEPFILE}" text)
string(FIND "${text}" "\n" end)
string(SUBSTRING "${text}" 0 ${end} first_line)
string(SUBSTRING "${text}" ${end} -1 rest)
make_escape(target "${STAMP}")
string(APPEND target ":")
foreach(output IN LISTS OUTPUTS)
    make_escape(output "${output}")
    string(APPEND target " ${output}")
endforeach()
if(first_line MATCHES " \\\\$")
    string(APPEND target " \\")
endif()
set(old "")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL "${target}${rest}")
    file(WRITE "${OUT}" "${target}${rest}")
endif()
if(GRAPH AND (NOT EXISTS "${GRAPH}.svg" OR "${GRAPH}" IS_NEWER_THAN "${GRAPH}.svg"))
    execute_process(COMMAND "${DOT}" -Tsvg "${GRAPH}" -o "${GRAPH}.svg" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "'${DOT}' failed to render '${GRAPH}' (${rc})")
    endif()
endif()
file(TOUCH "${STAMP}")
# CMake 3.25 merges a changed depfile into the prerequisites it already collected, so a file
# that was deleted would stay a prerequisite, missing, and rerun the step on every build. Its
# collection, dropped here, is made afresh from the depfile on the next build.
cmake_path(GET STAMP PARENT_PATH step_dir)
file(REMOVE "${step_dir}/compiler_depend.internal")
