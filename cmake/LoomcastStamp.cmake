# Make has no restat, so with the Makefile generators loomcast_generate_manifest() records each
# run in a stamp file, the target of loomcast's depfile (--depfile-target), which loomcast itself
# gives the time stamp of its start (--stamp <stamp>.new):
#   cmake -DSTAMP=<stamp> [-DGRAPH=<graph> -DDOT=<dot>] -P LoomcastStamp.cmake
# renders <graph> to <graph>.svg with dot when the graph's bytes differ from those rendered last
# (their hash is kept beside the stamp) or the picture is missing, and gives the picture the
# stamp's time stamp: it is a prerequisite of the stamp, and a picture newer than the stamp would
# run the step again. Last it renames <stamp>.new to <stamp>, which keeps its time stamp: until
# then the step's last complete run is the one Make sees, so a build killed while a picture is
# drawn (here, or in the graph directory's drawing before) runs the step again. The stamp lives
# in the directory CMake keeps for the step's target.

cmake_path(GET STAMP PARENT_PATH step_dir)
set(new_stamp "${STAMP}.new")
if(GRAPH)
    file(SHA256 "${GRAPH}" hash)
    set(rendered "")
    if(EXISTS "${step_dir}/graph.rendered")
        file(READ "${step_dir}/graph.rendered" rendered)
    endif()
    if(NOT EXISTS "${GRAPH}.svg" OR NOT rendered STREQUAL hash)
        execute_process(COMMAND "${DOT}" -Tsvg "${GRAPH}" -o "${GRAPH}.svg" RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            # The next build tries again.
            file(REMOVE "${STAMP}" "${new_stamp}")
            message(FATAL_ERROR "'${DOT}' failed to render '${GRAPH}' (${rc})")
        endif()
        execute_process(COMMAND touch -m -r "${new_stamp}" "${GRAPH}.svg" RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            file(REMOVE "${STAMP}" "${new_stamp}")
            message(FATAL_ERROR "could not give '${GRAPH}.svg' the time stamp of '${new_stamp}'")
        endif()
        file(WRITE "${step_dir}/graph.rendered" "${hash}")
    endif()
endif()
# The Makefile generator of CMake 3.25 and 3.31 (not that of 4.4) merges a changed depfile into
# the prerequisites it collected from the one before, so a file that was deleted would stay a
# prerequisite, missing, and rerun the step on every build. Its collection, dropped here on
# every version, is made afresh from the depfile on the next build.
file(REMOVE "${step_dir}/compiler_depend.internal")
# The run is complete: its stamp takes its place.
file(RENAME "${new_stamp}" "${STAMP}")
