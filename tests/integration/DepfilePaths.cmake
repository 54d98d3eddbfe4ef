# Paths in the depfile, through its three readers: Ninja, CMake's Makefile generator (which
# reads the depfile itself) and a plain Makefile that includes it.
#
#   cmake -DBUILD_DIR=<loomcast build> -DWORK_DIR=<scratch> -DSHADERS=<shader tree>
#         -DPROJECT=<depfile-paths project> -DLOOMCAST=<loomcast> -DCXX=<compiler>
#         -DQt6_DIR=<dir> [-DNINJA=<ninja>] [-DMAKE=<make>] -P DepfilePaths.cmake
#
# A shader tree and a header whose paths hold every byte and form a depfile carries build,
# an edit of a component runs the generator once, and the next build does nothing. A path
# that holds one the depfile cannot carry fails the build with loomcast's one line.

include("${CMAKE_CURRENT_LIST_DIR}/ScriptHelpers.cmake")
require_variables(DepfilePaths.cmake BUILD_DIR WORK_DIR SHADERS PROJECT LOOMCAST CXX Qt6_DIR)

# Every byte and form that stands as it is or is escaped: letters, digits, the plain
# punctuation, a blank, '#', '$', a byte from 0x80, a '(' ')' that does not end the path, a ']'
# before a '[', a '~' after the start.
set(plain "sh +,_.~{}@!-][ #$é(1)z")
set(shaders_name "${plain}")
# The header's file name without the brackets: a '[' there would make a pattern with the ']'
# of its directory's name.
set(file_name "m +,_.~{}@!- #$é(1)z.h")
set(header_name "${plain}/${file_name}")
# Through CMake: no '#', which CMake allows in no custom command's output; with Ninja no '$'
# either, which CMake writes unescaped into the depfile it makes for Ninja (CMP0116), so that
# loomcast_generate_manifest() refuses it (checked below).
string(REPLACE "#" "" cmake_header_name "${plain}/${file_name}")
string(REPLACE "$" "" ninja_header_name "${cmake_header_name}")
set(component "vulkan/components/scalefx-pass2.slang")

# A copy of the reference tree at `dir`.
function(make_tree dir)
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}")
    file(COPY "${SHADERS}/" DESTINATION "${dir}")
endfunction()

# The build ran the generator exactly `count` times.
function(expect_generations what output count)
    string(REGEX MATCHALL "Generating " runs "${output}")
    list(LENGTH runs found)
    if(NOT found EQUAL count)
        fail("${what}: the generator ran ${found} times, not ${count}" "${output}")
    endif()
endfunction()

# Builds three times, around an edit of a component that changes the header: the generator
# runs once for the first build and once for the edit, and not in the build after.
# `build` is the command of one build.
function(expect_settles what)
    run(out ${ARGN})
    expect_generations("${what}, first build" "${out}" 1)
    wait_for_clock_tick("${WORK_DIR}")
    file(APPEND "${tree}/${component}" "//! input scalefx_metric\nvoid main() {}\n")
    run(out ${ARGN})
    expect_generations("${what}, after an edit" "${out}" 1)
    run(out ${ARGN})
    expect_generations("${what}, the build after" "${out}" 0)
endfunction()

# Builds once: the build fails with loomcast's line for `path`, which starts with `prefix`
# (the plain form's "loomcast: ", or the gnu form's "<path>: error: " that CMake asks for).
function(expect_refused what path prefix)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(rc EQUAL 0)
        fail("${what}: the build succeeded" "${out}")
    endif()
    string(FIND "${out}" "${prefix}'${path}' cannot be written in a depfile\n" at)
    if(at EQUAL -1)
        fail("${what}: loomcast's line for '${path}' is missing" "${out}")
    endif()
endfunction()

# 1. CMake's generators: the project of loomcast_generate_manifest() over the tree at
# <case>/<shaders>, with the header <header> in its build tree.
function(cmake_case generator make_program name shaders header refused)
    set(case "${WORK_DIR}/${name}")
    set(tree "${case}/${shaders}")
    make_tree("${tree}")
    set(dir "${case}/build")
    run(out "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${dir}" -G "${generator}"
        "-DCMAKE_MAKE_PROGRAM=${make_program}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DQt6_DIR=${Qt6_DIR}"
        "-DLoomcast_DIR=${BUILD_DIR}" "-DSHADERS_DIR=${tree}" "-DHEADER=${header}")
    set(build "${CMAKE_COMMAND}" --build "${dir}")
    if(refused)
        expect_refused("${name}" "${case}/${refused}" "${case}/${refused}: error: " ${build})
    else()
        expect_settles("${name}" ${build})
        if(NOT EXISTS "${dir}/${header}")
            message(FATAL_ERROR "${name}: no header at ${dir}/${header}")
        endif()
    endif()
endfunction()

# 2. A Makefile of its own that runs loomcast with --depfile and includes the depfile.
function(make_word out_var path)
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE "#" "\\#" path "${path}")
    string(REPLACE " " "\\ " path "${path}")
    set(${out_var} "${path}" PARENT_SCOPE)
endfunction()

function(makefile_case name shaders header refused)
    set(case "${WORK_DIR}/${name}")
    set(tree "${case}/${shaders}")
    make_tree("${tree}")
    get_filename_component(header_dir "${case}/${header}" DIRECTORY)
    file(MAKE_DIRECTORY "${header_dir}")
    make_word(target "${header}")
    # In the recipe, single quotes keep the shell off the bytes and '$' is Make's.
    set(command "'${LOOMCAST}' --shaders-dir '${tree}' --out '${header}' --depfile m.d")
    string(REPLACE "$" "$$" command "${command}")
    file(WRITE "${case}/Makefile"
        "all: ${target}\n"
        "${target}:\n"
        "\t@echo Generating the header\n"
        "\t@${command}\n"
        "-include m.d\n")
    set(build "${MAKE}" -C "${case}")
    if(refused)
        expect_refused("${name}" "${refused}" "loomcast: " ${build})
    else()
        expect_settles("${name}" ${build})
        # A deleted input has an empty rule of its own in the depfile: the next build runs the
        # generator once, and the one after does nothing.
        file(REMOVE "${tree}/rewind.glslp")
        run(out ${build})
        expect_generations("${name}, an input deleted" "${out}" 1)
        run(out ${build})
        expect_generations("${name}, the build after the deletion" "${out}" 0)
    endif()
endfunction()

# The Makefile of docs/files.md: the depfile's target is a stamp that loomcast writes at the
# time its run started, so a comment that leaves the header as it was runs the generator once,
# and the header keeps its time stamp.
function(makefile_stamp_case name)
    set(case "${WORK_DIR}/${name}")
    set(tree "${case}/shaders")
    make_tree("${tree}")
    file(WRITE "${case}/Makefile"
        "all: manifest.stamp\n"
        "manifest.stamp:\n"
        "\t@echo Generating the header\n"
        "\t@'${LOOMCAST}' --shaders-dir shaders --out RenderGraphManifest.h --depfile manifest.d "
        "--depfile-target manifest.stamp --stamp manifest.stamp\n"
        "-include manifest.d\n")
    set(build "${MAKE}" -C "${case}")
    run(out ${build})
    expect_generations("${name}, first build" "${out}" 1)
    file(TIMESTAMP "${case}/RenderGraphManifest.h" before "%s.%f" UTC)
    wait_for_clock_tick("${WORK_DIR}")
    file(APPEND "${tree}/vulkan/components/stock.slang" "// a note that changes nothing\n")
    run(out ${build})
    expect_generations("${name}, after a comment" "${out}" 1)
    run(out ${build})
    expect_generations("${name}, the build after" "${out}" 0)
    file(TIMESTAMP "${case}/RenderGraphManifest.h" after "%s.%f" UTC)
    if(NOT before STREQUAL after)
        message(FATAL_ERROR "${name}: a comment rewrote the header")
    endif()
endfunction()

# With Ninja through CMake: a link inside the tree that points through a directory named x#y
# puts that directory into the depfile (it holds a link on the way), and CMake's copy for Ninja
# would write its '#' unescaped: refused.
function(ninja_link_case name)
    set(case "${WORK_DIR}/${name}")
    set(tree "${case}/shaders")
    make_tree("${tree}")
    file(RENAME "${tree}/vulkan/components" "${tree}/store")
    file(MAKE_DIRECTORY "${tree}/x#y")
    file(CREATE_LINK "../store" "${tree}/x#y/c" SYMBOLIC)
    file(CREATE_LINK "../x#y/c" "${tree}/vulkan/components" SYMBOLIC)
    set(dir "${case}/build")
    run(out "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${dir}" -G Ninja
        "-DCMAKE_MAKE_PROGRAM=${NINJA}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DQt6_DIR=${Qt6_DIR}"
        "-DLoomcast_DIR=${BUILD_DIR}" "-DSHADERS_DIR=${tree}" "-DHEADER=m.h")
    set(refused "${tree}/vulkan/../x#y")
    expect_refused("${name}" "${refused}" "${refused}: error: " "${CMAKE_COMMAND}" --build "${dir}")
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# The refused ones: a byte ('=' here; CMake takes a ';' for a list separator before loomcast
# sees it) and a form (a path that ends in ')' after a '(', Make's archive member).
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
    if(generator STREQUAL "Ninja")
        cmake_case("${generator}" "${make_program}" ${prefix}-plain "${shaders_name}" "${ninja_header_name}" "")
        # A '$' in the header's path stops the configure, naming the reason.
        execute_process(COMMAND "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${WORK_DIR}/ninja-dollar"
            -G Ninja "-DCMAKE_MAKE_PROGRAM=${make_program}" "-DCMAKE_CXX_COMPILER=${CXX}"
            "-DQt6_DIR=${Qt6_DIR}" "-DLoomcast_DIR=${BUILD_DIR}" "-DSHADERS_DIR=${SHADERS}"
            "-DHEADER=a$b/m.h" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
        string(REGEX REPLACE "[ \n]+" " " flat "${out}")
        string(FIND "${flat}" "must not hold a '$' with Ninja" at)
        if(rc EQUAL 0 OR at EQUAL -1)
            fail("a '$' in the header's path with Ninja was not refused" "${out}")
        endif()
    else()
        cmake_case("${generator}" "${make_program}" ${prefix}-plain "${shaders_name}" "${cmake_header_name}" "")
    endif()
    cmake_case("${generator}" "${make_program}" ${prefix}-equals "a=b" "m.h" "a=b")
    # '%': CMake's Makefile generator makes each prerequisite the target of an empty rule, then
    # a pattern rule. (A blank at the end of SHADERS_DIR does not reach loomcast through a -D:
    # CMake drops it; the Makefile below has the row.)
    cmake_case("${generator}" "${make_program}" ${prefix}-percent "a%b" "m.h" "a%b")
    cmake_case("${generator}" "${make_program}" ${prefix}-archive "a(1)" "m.h" "a(1)")
endforeach()

if(MAKE)
    makefile_case(make-plain "${shaders_name}" "${header_name}" "")
    makefile_case(make-semicolon "a;b" "m.h" "${WORK_DIR}/make-semicolon/a;b")
    makefile_case(make-archive "a(1)" "m.h" "${WORK_DIR}/make-archive/a(1)")
    makefile_case(make-home "s" "~root/m.h" "~root/m.h")
    makefile_case(make-percent-target "s" "m%.h" "m%.h")
    makefile_case(make-percent "a%b" "m.h" "${WORK_DIR}/make-percent/a%b")
    makefile_case(make-blank-at-end "sh x " "m.h" "${WORK_DIR}/make-blank-at-end/sh x ")
    makefile_stamp_case(make-stamp)
endif()
if(NINJA)
    ninja_link_case(ninja-link-through-hash)
endif()
