# Make has no restat, so with the Makefile generators loomcast_generate_manifest() records each
# run in a stamp file, the target of loomcast's depfile (--depfile-target):
#   cmake -DSTAMP=<stamp> [-DGRAPH=<graph> -DDOT=<dot>] -P LoomcastStamp.cmake
# renders <graph> to <graph>.svg with dot when the generator has rewritten the graph since the
# last rendering, then touches <stamp>. The outputs are all written before the stamp is
# touched, so none is newer than it. The stamp lives in the directory CMake keeps for the
# step's target.

if(GRAPH AND (NOT EXISTS "${GRAPH}.svg" OR "${GRAPH}" IS_NEWER_THAN "${GRAPH}.svg"))
    execute_process(COMMAND "${DOT}" -Tsvg "${GRAPH}" -o "${GRAPH}.svg" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "'${DOT}' failed to render '${GRAPH}' (${rc})")
    endif()
endif()
file(TOUCH "${STAMP}")
# The Makefile generator of CMake 3.25 and 3.31 (not that of 4.4) merges a changed depfile into
# the prerequisites it collected from the one before, so a file that was deleted would stay a
# prerequisite, missing, and rerun the step on every build. Its collection, dropped here on
# every version, is made afresh from the depfile on the next build.
cmake_path(GET STAMP PARENT_PATH step_dir)
file(REMOVE "${step_dir}/compiler_depend.internal")
