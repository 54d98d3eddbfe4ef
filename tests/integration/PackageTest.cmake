# Builds the outside application project (application/) with loomcast, over a copy of the
# reference shader tree, then edits that copy and checks what each build regenerates, renders
# and recompiles.
#
#   cmake -DUSE=<how> -DGENERATOR=<generator> -DMAKE_PROGRAM=<ninja or make>
#         -DSOURCE_DIR=<loomcast source> -DBUILD_DIR=<loomcast build> -DWORK_DIR=<scratch>
#         -DSHADERS=<shader tree> -DAPPLICATION=<application source> -DCXX=<compiler>
#         -DQt6_DIR=<dir> [-DCONFIG=<config>] [-DJOBS=<n>] [-DFULL=ON] -P PackageTest.cmake
#
# USE is "package" (an install of BUILD_DIR into a scratch prefix, and BUILD_DIR itself),
# "subdirectory" or "fetchcontent" (the application builds loomcast from SOURCE_DIR itself, and
# must get none of its tests, install rules or build settings). FULL adds the removal and
# return of a .glslp text and a failing generation to the edits.

include("${CMAKE_CURRENT_LIST_DIR}/ScriptHelpers.cmake")
require_variables(PackageTest.cmake USE GENERATOR MAKE_PROGRAM SOURCE_DIR BUILD_DIR WORK_DIR SHADERS
    APPLICATION CXX Qt6_DIR)
if(NOT JOBS)
    set(JOBS 2)
endif()

set(shaders "${WORK_DIR}/shaders")
set(components "${shaders}/vulkan/components")
set(header_name "generated/RenderGraphManifest.h")
set(graph_name "generated/presets.dot")
# Where dot is missing the application's build renders no picture, and nothing is checked of one.
find_program(DOT dot)
set(generating "Generating RenderGraphManifest.h")
set(includer "Presets.cpp.o")

function(configure_application dir)
    run(out "${CMAKE_COMMAND}" -S "${APPLICATION}" -B "${dir}" -G "${GENERATOR}"
        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DQt6_DIR=${Qt6_DIR}"
        "-DCMAKE_BUILD_TYPE=Release" "-DSHADERS_DIR=${shaders}" ${ARGN})
endfunction()

# Builds the application and checks which steps ran, by their lines in the build output.
function(build dir)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "RAN;DID_NOT_RUN")
    run(out "${CMAKE_COMMAND}" --build "${dir}" --parallel ${JOBS})
    foreach(step IN LISTS arg_RAN)
        string(FIND "${out}" "${step}" at)
        if(at EQUAL -1)
            fail("the build did not run '${step}'" "${out}")
        endif()
    endforeach()
    foreach(step IN LISTS arg_DID_NOT_RUN)
        string(FIND "${out}" "${step}" at)
        if(NOT at EQUAL -1)
            fail("the build ran '${step}'" "${out}")
        endif()
    endforeach()
    set(build_output "${out}" PARENT_SCOPE)
endfunction()

# The last build's generation printed nothing of loomcast's: no retired-preset note, no line
# that starts as loomcast's diagnostics do.
function(expect_quiet_generation)
    if(build_output MATCHES "(^|\n)loomcast: " OR build_output MATCHES "(retired)")
        fail("a successful generation printed loomcast's lines" "${build_output}")
    endif()
endfunction()

# The generation ran exactly once in the last build, however many targets use the header.
function(expect_one_generation)
    string(REGEX MATCHALL "${generating}" runs "${build_output}")
    list(LENGTH runs count)
    if(NOT count EQUAL 1)
        fail("the header was generated ${count} times" "${build_output}")
    endif()
endfunction()

# Ninja can say so without building; with Make the next build must do nothing.
function(expect_up_to_date dir)
    if(GENERATOR MATCHES "Ninja")
        run(out "${MAKE_PROGRAM}" -C "${dir}" -n)
        if(NOT out MATCHES "ninja: no work to do")
            fail("a build without changes has work to do" "${out}")
        endif()
    else()
        build("${dir}" DID_NOT_RUN "${generating}" "Building" "Linking")
    endif()
endfunction()

function(run_application dir)
    foreach(program consumer consumer_test)
        run(out "${dir}/${program}")
        if(NOT out MATCHES "13 presets checked")
            fail("${program} did not check the presets" "${out}")
        endif()
    endforeach()
endfunction()

function(expect_same_header a b what)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${a}" "${b}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what}: the header changed")
    endif()
endfunction()

function(expect_changed_header a b what)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${a}" "${b}" RESULT_VARIABLE rc)
    if(rc EQUAL 0)
        message(FATAL_ERROR "${what}: the header did not change")
    endif()
endfunction()

# What a build left of the graph: <prefix>_bytes, <prefix>_written and <prefix>_rendered (the
# time stamps of the graph and of its picture).
function(graph_state prefix)
    if(NOT EXISTS "${graph}")
        message(FATAL_ERROR "the build wrote no graph ${graph}")
    endif()
    file(SHA256 "${graph}" bytes)
    file(TIMESTAMP "${graph}" written "%s.%f" UTC)
    set(rendered "")
    if(DOT)
        if(NOT EXISTS "${graph}.svg")
            message(FATAL_ERROR "the build did not render ${graph}.svg")
        endif()
        file(TIMESTAMP "${graph}.svg" rendered "%s.%f" UTC)
    endif()
    set(${prefix}_bytes "${bytes}" PARENT_SCOPE)
    set(${prefix}_written "${written}" PARENT_SCOPE)
    set(${prefix}_rendered "${rendered}" PARENT_SCOPE)
endfunction()

# An edit after a build: in a later tick of the file system's clock than the build's outputs.
function(append file text)
    wait_for_clock_tick("${WORK_DIR}")
    file(APPEND "${file}" "${text}\n")
endfunction()

# GRAPH_DIR: the application's step also writes one DOT file per preset and index.html into
# generated/graphs (the index is the step's output) and, where dot is found, draws an SVG of
# each preset there. <prefix>_graph_dir: one "<stem>|<DOT hash>|<DOT time>|<SVG time>" a
# preset, in the index's order.
function(graph_dir_state prefix)
    set(index "${dir}/generated/graphs/index.html")
    if(NOT EXISTS "${index}")
        message(FATAL_ERROR "the build wrote no ${index}")
    endif()
    file(STRINGS "${index}" figures REGEX "^<figure id=")
    list(LENGTH figures count)
    if(NOT count EQUAL 13)
        message(FATAL_ERROR "the index names ${count} presets, not 13: ${figures}")
    endif()
    set(state "")
    foreach(figure IN LISTS figures)
        if(NOT figure MATCHES "^<figure id=\"([^\"]*)\" data-dot=\"([^\"]*)\" data-svg=\"([^\"]*)\"")
            message(FATAL_ERROR "an unreadable figure line in the index: ${figure}")
        endif()
        set(stem "${CMAKE_MATCH_1}")
        set(svg "${dir}/generated/graphs/${CMAKE_MATCH_3}")
        file(SHA256 "${dir}/generated/graphs/${CMAKE_MATCH_2}" bytes)
        file(TIMESTAMP "${dir}/generated/graphs/${CMAKE_MATCH_2}" written "%s.%f" UTC)
        set(rendered "-")
        if(DOT)
            if(NOT EXISTS "${svg}")
                message(FATAL_ERROR "the build did not render ${svg}")
            endif()
            file(TIMESTAMP "${svg}" rendered "%s.%f" UTC)
        endif()
        list(APPEND state "${stem}|${bytes}|${written}|${rendered}")
    endforeach()
    set(${prefix}_graph_dir "${state}" PARENT_SCOPE)
endfunction()

# The presets named after CHANGED got a new DOT file and, with dot, a new picture; every other
# preset's files are as they were, time stamps included, and its picture was not drawn in the
# last build, or with ALL_DRAWN drawn again (to the same bytes).
function(expect_graph_dir what)
    cmake_parse_arguments(PARSE_ARGV 1 arg "ALL_DRAWN" "" "CHANGED")
    foreach(old new IN ZIP_LISTS before_graph_dir after_graph_dir)
        string(REPLACE "|" ";" old "${old}")
        string(REPLACE "|" ";" new "${new}")
        list(GET old 0 stem)
        list(FIND arg_CHANGED "${stem}" changed)
        string(FIND "${build_output}" "Drawing ${stem}.svg\n" drawn)
        if(DOT AND (arg_ALL_DRAWN OR NOT changed EQUAL -1) AND drawn EQUAL -1)
            fail("${what}: ${stem}.svg was not drawn" "${build_output}")
        elseif(DOT AND NOT arg_ALL_DRAWN AND changed EQUAL -1 AND NOT drawn EQUAL -1)
            fail("${what}: ${stem}.svg was drawn again" "${build_output}")
        endif()
        if(NOT changed EQUAL -1)
            list(GET old 1 old_bytes)
            list(GET new 1 new_bytes)
            list(GET old 3 old_rendered)
            list(GET new 3 new_rendered)
            if(old_bytes STREQUAL new_bytes OR (DOT AND old_rendered STREQUAL new_rendered))
                message(FATAL_ERROR "${what}: ${stem}.dot or its picture did not change")
            endif()
        elseif(NOT old STREQUAL new)
            message(FATAL_ERROR "${what}: ${stem}'s files were rewritten: ${old} against ${new}")
        endif()
    endforeach()
endfunction()

# The first build: clean removes the index, which the step declares, and leaves the presets'
# own files, which CMake cannot know; the next build writes the index again, rewrites no DOT
# file and draws every picture again, leaving the bytes it had. Only with the package: in a
# subproject clean would remove loomcast's own build as well, which costs time and shows
# nothing more.
function(expect_graph_dir_cleaned)
    if(NOT USE STREQUAL "package")
        return()
    endif()
    graph_dir_state(before)
    run(out "${CMAKE_COMMAND}" --build "${dir}" --target clean)
    if(EXISTS "${dir}/generated/graphs/index.html")
        message(FATAL_ERROR "clean left the index of the graph directory")
    endif()
    build("${dir}" RAN "${generating}")
    graph_dir_state(after)
    expect_graph_dir("a build after clean" ALL_DRAWN)
endfunction()

# The step's outputs made again: each one deleted is made anew by the next build, which runs
# the generator at most once, and the build after that does nothing.
function(expect_outputs_remade dir)
    set(outputs "${header}" "${graph}" "${dir}/generated/graphs/index.html")
    if(DOT)
        list(APPEND outputs "${graph}.svg")
    endif()
    foreach(output IN LISTS outputs)
        file(REMOVE "${output}")
        build("${dir}")
        if(NOT EXISTS "${output}")
            fail("a deleted ${output} was not made again" "${build_output}")
        endif()
        string(REGEX MATCHALL "${generating}" runs "${build_output}")
        list(LENGTH runs count)
        if(count GREATER 1)
            fail("the header was generated ${count} times for a deleted ${output}" "${build_output}")
        endif()
        expect_up_to_date("${dir}")
    endforeach()
endfunction()

# The step's target, loomcast_<header stem>, regenerates on demand: after an edit, building it
# runs the generator and compiles nothing.
function(expect_step_target dir)
    append("${components}/stock.slang" "// regenerated on demand")
    run(out "${CMAKE_COMMAND}" --build "${dir}" --target loomcast_RenderGraphManifest)
    string(FIND "${out}" "${generating}" at)
    string(FIND "${out}" "Building" compiled)
    if(at EQUAL -1 OR NOT compiled EQUAL -1)
        fail("building loomcast_RenderGraphManifest did not regenerate alone" "${out}")
    endif()
    build("${dir}" DID_NOT_RUN "${generating}" "${includer}")
endfunction()

# An application that sees deprecation warnings as errors, has the policy level of CMake 3.16
# (below 3.20, where a GENERATED mark reaches only its own directory) and a program defined in
# another directory: it configures, builds, and the header is among the sources of every
# target it was asked for (the application checks that when it configures).
function(expect_ide_application dir)
    configure_application("${dir}" ${ARGN} -Werror=deprecated -DPOLICY_VERSION=3.16 -DELSEWHERE=ON)
    build("${dir}" RAN "${generating}" "${includer}")
    expect_one_generation()
    run(out "${dir}/elsewhere/consumer_elsewhere")
    if(NOT out MATCHES "13 presets checked")
        fail("consumer_elsewhere did not check the presets" "${out}")
    endif()
    expect_up_to_date("${dir}")
endfunction()

# Step names never stop a configure: with a target of the step's default name taken and a
# second header of the same file name (iface/RenderGraphManifest.h), the steps are named after
# the headers' paths below the build directory, a third header whose names are both taken gets
# the suffix _2, and building them generates the headers. Only a STEP_TARGET that is taken
# stops the configure, naming it.
function(expect_step_names dir)
    configure_application("${dir}" ${ARGN} -DTAKEN_STEP_TARGET=ON -DSECOND_HEADER=ON)
    run(out "${CMAKE_COMMAND}" --build "${dir}"
        --target loomcast_generated_RenderGraphManifest loomcast_iface_RenderGraphManifest
                 loomcast_iface_RenderGraphManifest_2)
    string(REGEX MATCHALL "Generating [-A-Za-z]*RenderGraphManifest.h" runs "${out}")
    list(LENGTH runs count)
    if(NOT count EQUAL 3 OR NOT EXISTS "${dir}/${header_name}"
       OR NOT EXISTS "${dir}/iface/RenderGraphManifest.h"
       OR NOT EXISTS "${dir}/iface-RenderGraphManifest.h")
        fail("the steps named after the headers' paths did not generate all three" "${out}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${APPLICATION}" -B "${dir}"
        -DSTEP_TARGET=loomcast_RenderGraphManifest
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " flat "${out}") # CMake wraps long messages
    string(FIND "${flat}" "the target 'loomcast_RenderGraphManifest' given as STEP_TARGET for the generation of" at)
    if(rc EQUAL 0 OR at EQUAL -1)
        fail("a taken STEP_TARGET was not reported" "${out}")
    endif()
endfunction()

# A cross build (a toolchain file that names the system) with the package's own generator:
# without an emulator the configure stops and asks for LOOMCAST_EXECUTABLE; with one the step
# runs the generator through it (here a script that leaves a mark and runs it).
function(expect_cross_build dir)
    file(WRITE "${dir}-toolchain.cmake" "set(CMAKE_SYSTEM_NAME Linux)\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${APPLICATION}" -B "${dir}" -G "${GENERATOR}"
        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DQt6_DIR=${Qt6_DIR}"
        "-DSHADERS_DIR=${shaders}" "-DCMAKE_TOOLCHAIN_FILE=${dir}-toolchain.cmake" ${ARGN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " flat "${out}")
    string(FIND "${flat}" "this is a cross build (CMAKE_CROSSCOMPILING), and Loomcast::loomcast is built for the target machine" at)
    string(FIND "${flat}" "set LOOMCAST_EXECUTABLE to it" asked)
    if(rc EQUAL 0 OR at EQUAL -1 OR asked EQUAL -1)
        fail("a cross build without a host loomcast was not stopped" "${out}")
    endif()
    file(WRITE "${dir}-emulator.sh" "#!/bin/sh\ntouch \"\$0.ran\"\nexec \"\$@\"\n")
    file(CHMOD "${dir}-emulator.sh" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    run(out "${CMAKE_COMMAND}" -S "${APPLICATION}" -B "${dir}"
        "-DCMAKE_CROSSCOMPILING_EMULATOR=${dir}-emulator.sh")
    run(out "${CMAKE_COMMAND}" --build "${dir}" --target loomcast_RenderGraphManifest)
    if(NOT EXISTS "${dir}-emulator.sh.ran" OR NOT EXISTS "${dir}/${header_name}")
        fail("the cross build's step did not run the generator through the emulator" "${out}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${SHADERS}/" DESTINATION "${shaders}")

if(USE STREQUAL "package")
    # 1. The package from the build tree.
    set(from_build "${WORK_DIR}/from-build")
    configure_application("${from_build}" "-DLoomcast_DIR=${BUILD_DIR}")
    build("${from_build}" RAN "${generating}" "${includer}")
    expect_one_generation()
    run_application("${from_build}")
    expect_up_to_date("${from_build}")

    # 2. The package from an install prefix; every later step builds this one.
    set(prefix_dir "${WORK_DIR}/prefix")
    set(install_args --install "${BUILD_DIR}" --prefix "${prefix_dir}")
    if(CONFIG)
        list(APPEND install_args --config "${CONFIG}")
    endif()
    run(out "${CMAKE_COMMAND}" ${install_args})
    # The render-graph library is installed under the project's name.
    file(GLOB_RECURSE archives RELATIVE "${prefix_dir}" "${prefix_dir}/*.a")
    if(NOT archives MATCHES "(^|;)lib[^;]*/libloomcast_RenderGraph\\.a(;|$)")
        message(FATAL_ERROR "the install holds no libloomcast_RenderGraph.a: ${archives}")
    endif()
    # The catalog's schema, for editors, in the package's data directory.
    set(schema "${prefix_dir}/share/loomcast/catalog.schema.json")
    if(EXISTS "${schema}")
        file(STRINGS "${schema}" schema_lines LIMIT_COUNT 2)
    endif()
    if(NOT schema_lines MATCHES "\"[$]schema\": \"http://json-schema.org/draft-07/schema#\"")
        message(FATAL_ERROR "the install holds no share/loomcast/catalog.schema.json")
    endif()
    set(dir "${WORK_DIR}/from-install")
    configure_application("${dir}" "-DCMAKE_PREFIX_PATH=${prefix_dir}")
    file(STRINGS "${dir}/CMakeCache.txt" found REGEX "^Loomcast_DIR:")
    cmake_path(SET prefix NORMALIZE "${prefix_dir}/")
    string(FIND "${found}" "=${prefix}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package was not found in the install prefix: ${found}")
    endif()

    # A shader tree that does not exist stops the configure, naming it.
    set(missing "${WORK_DIR}/no-such-shaders")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${APPLICATION}" -B "${WORK_DIR}/no-shaders"
        -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}"
        "-DQt6_DIR=${Qt6_DIR}" "-DLoomcast_DIR=${BUILD_DIR}" "-DSHADERS_DIR=${missing}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " flat "${out}") # CMake wraps long messages
    string(FIND "${flat}" "SHADERS_DIR '${missing}' is not a directory" at)
    if(rc EQUAL 0 OR at EQUAL -1)
        fail("a missing SHADERS_DIR was not reported" "${out}")
    endif()

    # A path that CMake would split at its ';' stops the configure, naming the argument and
    # the path as given (typed on the command line, so that the application's cache entry
    # keeps it as it is).
    set(split "${WORK_DIR}/sha;ders")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${APPLICATION}" -B "${WORK_DIR}/split-shaders"
        -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}"
        "-DQt6_DIR=${Qt6_DIR}" "-DLoomcast_DIR=${BUILD_DIR}" "-DSHADERS_DIR:PATH=${split}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " flat "${out}")
    string(FIND "${flat}" "SHADERS_DIR '${split}' holds a ';', which CMake would split into two paths" at)
    if(rc EQUAL 0 OR at EQUAL -1)
        fail("a SHADERS_DIR holding a ';' was not refused" "${out}")
    endif()

    # A host generator for cross builds, as a target defined before find_package() or as
    # LOOMCAST_EXECUTABLE: the generation step runs it.
    if(GENERATOR MATCHES "Ninja")
        file(COPY "${prefix_dir}/bin/loomcast" DESTINATION "${WORK_DIR}/host")
        set(host "${WORK_DIR}/host/loomcast")
        set(host_target "${WORK_DIR}/host-target")
        configure_application("${host_target}" "-DCMAKE_PREFIX_PATH=${prefix_dir}" "-DHOST_LOOMCAST=${host}")
        build("${host_target}" RAN "${generating}")
        run_application("${host_target}")
        set(host_variable "${WORK_DIR}/host-variable")
        configure_application("${host_variable}" "-DCMAKE_PREFIX_PATH=${prefix_dir}"
            "-DLOOMCAST_EXECUTABLE=${host}")
        foreach(host_dir "${host_target}" "${host_variable}")
            file(STRINGS "${host_dir}/build.ninja" commands REGEX "--shaders-dir")
            string(FIND "${commands}" "&& ${host} --shaders-dir" at)
            if(at EQUAL -1)
                message(FATAL_ERROR "${host_dir}: the generation does not run the host loomcast: ${commands}")
            endif()
        endforeach()
    endif()
else()
    # 2. loomcast as a part of the application's build.
    set(dir "${WORK_DIR}/${USE}")
    configure_application("${dir}" "-DLOOMCAST_USE=${USE}" "-DLOOMCAST_SOURCE=${SOURCE_DIR}")
endif()
set(header "${dir}/${header_name}")
set(graph "${dir}/${graph_name}")
set(saved "${WORK_DIR}/saved.h")
build("${dir}" RAN "${generating}" "${includer}")
expect_one_generation()
expect_quiet_generation()
run_application("${dir}")
graph_state(first) # the graph and its picture are there
expect_graph_dir_cleaned()
expect_up_to_date("${dir}")

if(NOT USE STREQUAL "package")
    # Nothing of loomcast's own: no test programs, no automatic moc (the application turns its
    # own off again), no tests in the application's ctest, nothing in the application's install.
    file(GLOB_RECURSE unwanted LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
    list(FILTER unwanted INCLUDE REGEX "(^|/)(tst_[^/]*|[^/]*_autogen)$")
    if(unwanted)
        message(FATAL_ERROR "the application's build holds loomcast's tests or moc steps: ${unwanted}")
    endif()
    run(out "${CMAKE_COMMAND}" -E chdir "${dir}" ctest -N)
    if(NOT out MATCHES "Total Tests: 1\n")
        fail("the application's ctest has tests besides its own" "${out}")
    endif()
    set(consumer_prefix "${WORK_DIR}/consumer-prefix")
    run(out "${CMAKE_COMMAND}" --install "${dir}" --prefix "${consumer_prefix}")
    file(GLOB_RECURSE installed RELATIVE "${consumer_prefix}" "${consumer_prefix}/*")
    if(NOT installed STREQUAL "bin/consumer")
        message(FATAL_ERROR "the application's install holds more than its program: ${installed}")
    endif()
endif()

# 3. A change to a pass's inputs changes the header and the graph: the header's includers
# recompile, nothing else does, and the graph is rendered again.
file(COPY_FILE "${header}" "${saved}")
graph_state(before)
graph_dir_state(before)
append("${components}/scalefx-pass2.slang" "//! input scalefx_metric\nvoid main() {}")
build("${dir}" RAN "${generating}" "${includer}" DID_NOT_RUN "main.cpp.o")
expect_one_generation()
expect_changed_header("${saved}" "${header}" "an input added to scalefx-pass2")
graph_state(after)
if(after_bytes STREQUAL before_bytes)
    message(FATAL_ERROR "an input added to scalefx-pass2: the graph did not change")
endif()
if(DOT AND after_rendered STREQUAL before_rendered)
    message(FATAL_ERROR "an input added to scalefx-pass2: the graph was not rendered again")
endif()
graph_dir_state(after)
expect_graph_dir("an input added to scalefx-pass2" CHANGED no-pixels)
expect_up_to_date("${dir}")

# 4. A comment runs the generator, which keeps the header and the graph, so nothing is
# recompiled or rendered.
file(COPY_FILE "${header}" "${saved}")
graph_state(before)
graph_dir_state(before)
append("${components}/stock.slang" "// a note that changes nothing")
build("${dir}" RAN "${generating}" DID_NOT_RUN "${includer}")
expect_same_header("${saved}" "${header}" "a comment")
graph_state(after)
if(NOT after_bytes STREQUAL before_bytes OR NOT after_written STREQUAL before_written)
    message(FATAL_ERROR "a comment: the graph was rewritten")
endif()
if(NOT after_rendered STREQUAL before_rendered)
    message(FATAL_ERROR "a comment: the graph was rendered again")
endif()
graph_dir_state(after)
expect_graph_dir("a comment")
expect_up_to_date("${dir}")

# Outputs made again, the step's target, and the IDE-visible header.
expect_outputs_remade("${dir}")
expect_step_target("${dir}")
if(USE STREQUAL "package")
    expect_ide_application("${WORK_DIR}/ide" "-DCMAKE_PREFIX_PATH=${prefix_dir}")
    expect_step_names("${WORK_DIR}/step-name" "-DCMAKE_PREFIX_PATH=${prefix_dir}")
    if(GENERATOR MATCHES "Ninja")
        expect_cross_build("${WORK_DIR}/cross" "-DCMAKE_PREFIX_PATH=${prefix_dir}")
    endif()
endif()

if(NOT FULL)
    return()
endif()

# 5. Removing rewind.glslp fails the build under the strict checks, with one line naming the
# missing file: rewind has no hand-authored values, so its tuned values would silently become
# the defaults. The header is kept. A LENIENT build retires the preset: its initial values become
# its defaults.
file(COPY_FILE "${header}" "${saved}")
file(RENAME "${shaders}/rewind.glslp" "${WORK_DIR}/rewind.glslp")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dir}" RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0 OR NOT out MATCHES "\n[^:\n]*rewind.glslp: error: preset 'rewind' has no .glslp source on disk and no hand-authored value overrides")
    fail("removing rewind.glslp did not fail the build with a line naming it" "${out}")
endif()
expect_same_header("${saved}" "${header}" "removing rewind.glslp")
if(USE STREQUAL "package")
    set(lenient "${WORK_DIR}/lenient")
    configure_application("${lenient}" "-DCMAKE_PREFIX_PATH=${prefix_dir}" "-DMANIFEST_ARGS=LENIENT VERBOSE")
    build("${lenient}" RAN "${generating}")
    file(STRINGS "${lenient}/${header_name}" rows REGEX "^  { \"(wiggle|smear|noiseAmount|lineNoise|tapeSpeed)\", \"")
    list(LENGTH rows count)
    if(NOT count EQUAL 5)
        message(FATAL_ERROR "expected the five rewind parameters, found: ${rows}")
    endif()
    foreach(row IN LISTS rows)
        if(NOT row MATCHES ", ([^ ,]+), ([^ ,]+), [^ ,]+, [^ ,]+, [^ ,]+ },$"
           OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
            message(FATAL_ERROR "a retired value is not its default: ${row}")
        endif()
    endforeach()
    expect_up_to_date("${lenient}")
endif()

# 6. Putting it back with its old time stamp builds again, with the tuned values.
file(COPY "${WORK_DIR}/rewind.glslp" DESTINATION "${shaders}")
build("${dir}" RAN "${generating}")
expect_same_header("${saved}" "${header}" "restoring rewind.glslp")
expect_up_to_date("${dir}")

# 6a. A misspelt directive fails the build with one line at its word, which an IDE can open.
file(READ "${components}/stock.slang" stock_text)
append("${components}/stock.slang" "//! parm stock_gain")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dir}" RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0 OR NOT out MATCHES "\n[^:\n]+:[0-9]+:[0-9]+: error: preset '[^\n]*'//! parm', which is no directive: did you mean '//! param'\\?")
    fail("a misspelt directive did not fail the build at its line" "${out}")
endif()
expect_same_header("${saved}" "${header}" "a misspelt directive")
file(WRITE "${components}/stock.slang" "${stock_text}")
build("${dir}" RAN "${generating}")
expect_same_header("${saved}" "${header}" "the directive put right")

# 6b. A tuned value that would not be read (no quotes) fails the build with a line at the
# .glslp's line; LENIENT builds it, and VERBOSE prints the retired-preset notes, as notes an
# IDE can jump to. A second call for the same header with other keywords is refused.
file(COPY_FILE "${header}" "${saved}")
file(READ "${shaders}/rewind.glslp" rewind_text)
string(REPLACE "smear = \"0.6\"" "smear = 0.6" unquoted "${rewind_text}")
file(WRITE "${shaders}/rewind.glslp" "${unquoted}")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dir}" RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0 OR NOT out MATCHES "\n[^:\n]*rewind.glslp:[0-9]+:1: error: preset 'rewind' .glslp value of 'smear' is not read")
    fail("an unquoted value did not fail the build at its line" "${out}")
endif()
expect_same_header("${saved}" "${header}" "an unquoted value")
if(USE STREQUAL "package")
    build("${lenient}" RAN "${generating}")
    if(NOT build_output MATCHES "\n[^:\n]*crt-pvm.glslp: note: preset 'crt-pvm' has no .glslp source on disk")
        fail("VERBOSE did not print the retired-preset notes" "${build_output}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${APPLICATION}" -B "${WORK_DIR}/second-call"
        -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}"
        "-DQt6_DIR=${Qt6_DIR}" "-DCMAKE_PREFIX_PATH=${prefix_dir}" "-DSHADERS_DIR=${shaders}"
        -DSECOND_CALL_ARGS=VERBOSE RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " flat "${out}")
    if(rc EQUAL 0 OR NOT flat MATCHES "is already generated by 'loomcast_RenderGraphManifest' with other arguments")
        fail("a second call with other keywords was not refused" "${out}")
    endif()
endif()
file(WRITE "${shaders}/rewind.glslp" "${rewind_text}")
build("${dir}" RAN "${generating}")
expect_same_header("${saved}" "${header}" "the quotes put back")

# 6c. CATALOG: the presets from a catalog file, the printed built-in one, give the same header;
# an edit of the file reruns the step once, a strict check of the shader tree fails as without
# the file, one of what the file names fails at its line there, and a broken one fails the build
# with one line at its place.
if(USE STREQUAL "package")
    set(catalog "${WORK_DIR}/catalog/presets.toml")
    file(MAKE_DIRECTORY "${WORK_DIR}/catalog")
    file(COPY_FILE "${SOURCE_DIR}/examples/catalog.toml" "${catalog}")
    set(catalog_app "${WORK_DIR}/catalog-app")
    configure_application("${catalog_app}" "-DCMAKE_PREFIX_PATH=${prefix_dir}"
        "-DMANIFEST_ARGS=CATALOG ${catalog}")
    build("${catalog_app}" RAN "${generating}" "${includer}")
    expect_one_generation()
    set(catalog_header "${catalog_app}/${header_name}")
    expect_same_header("${header}" "${catalog_header}" "the printed catalog as CATALOG")
    expect_up_to_date("${catalog_app}")
    file(READ "${catalog}" catalog_text)
    string(REPLACE "\"Themed TV Frame\"" "\"Themed TV Frame (edited)\"" edited "${catalog_text}")
    wait_for_clock_tick("${WORK_DIR}")
    file(WRITE "${catalog}" "${edited}")
    build("${catalog_app}" RAN "${generating}" "${includer}")
    expect_one_generation()
    file(STRINGS "${catalog_header}" edited_rows REGEX "Themed TV Frame \\(edited\\)")
    if(NOT edited_rows)
        message(FATAL_ERROR "an edit of the catalog did not reach the header")
    endif()
    expect_up_to_date("${catalog_app}")
    # A .glslp that sets a name twice fails the build at the second line, naming the first.
    file(COPY_FILE "${catalog_header}" "${saved}")
    set(doubled "${rewind_text}smear = \"0.7\"\n")
    wait_for_clock_tick("${WORK_DIR}")
    file(WRITE "${shaders}/rewind.glslp" "${doubled}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${catalog_app}" RESULT_VARIABLE rc
        OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(rc EQUAL 0 OR NOT out MATCHES "\n[^:\n]*rewind.glslp:[0-9]+:1: error: preset 'rewind' .glslp sets 'smear' twice, first at [0-9]+:1 \\(")
        fail("a .glslp that sets a name twice did not fail the build at its line" "${out}")
    endif()
    expect_same_header("${saved}" "${catalog_header}" "a name set twice")
    file(WRITE "${shaders}/rewind.glslp" "${rewind_text}")
    # A component the catalog names that is missing fails the build at its shader value, naming
    # the component of the tree meant; value overrides beside a .glslp on disk fail at the first.
    string(REPLACE "shader = \"gba-ghost\"" "shader = \"gba-ghosts\"" misnamed "${edited}")
    string(REPLACE "[[presets]]\nname = \"stock\""
        "[presets.valueOverrides]\nsmear = 0.55\n\n[[presets]]\nname = \"stock\"" overridden
        "${edited}")
    set(misnamed_line
        "presets\\.toml:[0-9]+:10: error: preset 'gba-lcd' pass 1 \\('gba-ghosts'\\) has no shaders/vulkan/components source; did you mean 'gba-ghost'\\? \\([^\n]*gba-ghosts\\.slang\\)\n")
    set(overridden_line
        "presets\\.toml:[0-9]+:1: error: preset 'rewind' has hand-authored value overrides, which are not used while its \\.glslp source is on disk \\([^\n]*rewind\\.glslp\\)\n")
    foreach(case misnamed overridden)
        wait_for_clock_tick("${WORK_DIR}")
        file(WRITE "${catalog}" "${${case}}")
        execute_process(COMMAND "${CMAKE_COMMAND}" --build "${catalog_app}" RESULT_VARIABLE rc
            OUTPUT_VARIABLE out ERROR_VARIABLE out)
        if(rc EQUAL 0 OR NOT out MATCHES "\n[^\n]*${${case}_line}")
            fail("the catalog ${case} did not fail the build at its catalog line" "${out}")
        endif()
        expect_same_header("${saved}" "${catalog_header}" "the catalog ${case}")
    endforeach()
    file(WRITE "${catalog}" "${edited}")
    append("${catalog}" "[[presets]]\nname = 1\npasses = \"crt\"")
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${catalog_app}" RESULT_VARIABLE rc
        OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX MATCHALL "[^\n]*: error: [^\n]*" errors "${out}")
    list(FILTER errors INCLUDE REGEX "presets\\.toml")
    list(LENGTH errors count)
    if(rc EQUAL 0 OR NOT count EQUAL 1 OR NOT out MATCHES
       "\n[^\n]*presets\\.toml:[0-9]+:8: error: 'name' takes a string, not an integer\n")
        fail("a broken catalog did not fail the build with one line at its place" "${out}")
    endif()
endif()

# 7. A broken component fails the build with the generator's diagnostic and keeps the
# header, and the next build tries again.
file(COPY_FILE "${header}" "${saved}")
append("${components}/stock.slang" "//! input NOWHERE")
foreach(attempt first second)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dir}" RESULT_VARIABLE rc
        OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(rc EQUAL 0)
        fail("the ${attempt} build with a broken component succeeded" "${out}")
    endif()
    # One line an IDE can jump to: the file, its line and column, the message.
    if(NOT out MATCHES "\n[^:\n]+:[0-9]+:[0-9]+: error: preset '[^\n]*NOWHERE")
        fail("the generator's located diagnostic is missing in the ${attempt} build" "${out}")
    endif()
endforeach()
expect_same_header("${saved}" "${header}" "a failed generation")

# 8. A shader tree reached through a symbolic link that sits in the build directory itself:
# the build settles (at most one more run of the generator, then none), and switching the link
# to another tree whose files are all older than the last build regenerates the header.
# Ninja 1.12 and later make .ninja_log anew in the top build directory whenever an edge runs,
# so a link directly there would run the step on every build (docs/cmake.md); with them the
# link sits in a directory of its own inside the build directory.
if(USE STREQUAL "package")
    set(trees "${WORK_DIR}/trees")
    file(COPY "${SHADERS}/" DESTINATION "${trees}/v1")
    file(COPY "${SHADERS}/" DESTINATION "${trees}/v2")
    append("${trees}/v2/vulkan/components/scalefx-pass2.slang" "//! input scalefx_metric\nvoid main() {}")
    file(GLOB_RECURSE old_files "${trees}/v2/*")
    run(out touch -h -d "2001-01-01 00:00:00" ${old_files})
    set(linked "${WORK_DIR}/linked")
    set(link_dir "${linked}")
    if(GENERATOR MATCHES "Ninja")
        run(ninja_version "${MAKE_PROGRAM}" --version)
        string(STRIP "${ninja_version}" ninja_version)
        if(ninja_version VERSION_GREATER_EQUAL 1.12)
            set(link_dir "${linked}/trees")
        endif()
    endif()
    file(MAKE_DIRECTORY "${link_dir}")
    run(out ln -sfn "${trees}/v1" "${link_dir}/shaders")
    configure_application("${linked}" "-DCMAKE_PREFIX_PATH=${prefix_dir}"
        "-DSHADERS_DIR=${link_dir}/shaders")
    set(linked_header "${linked}/${header_name}")
    # Builds until the generator no longer runs; it may run once more than the change needs.
    function(build_settled)
        build("${linked}" RAN "${generating}")
        foreach(extra first second)
            build("${linked}")
            string(FIND "${build_output}" "${generating}" at)
            if(at EQUAL -1)
                return()
            endif()
            if(extra STREQUAL "second")
                fail("the build with a linked shader tree does not settle" "${build_output}")
            endif()
        endforeach()
    endfunction()
    build_settled()
    file(COPY_FILE "${linked_header}" "${saved}")
    run(out ln -sfn "${trees}/v2" "${link_dir}/shaders")
    build_settled()
    expect_changed_header("${saved}" "${linked_header}" "switching the linked tree")
    expect_up_to_date("${linked}")
endif()

# 9. The Ninja regeneration as a user waits for it: from the generation's start to the end of the
# step after it (both from .ninja_log), against the two commands of the generation run alone, the
# generator and CMake's rewrite of its depfile (each a process of its own). Printed, not judged:
# speed is for the benchmarks.
if(USE STREQUAL "package" AND GENERATOR MATCHES "Ninja")
    file(STRINGS "${dir}/build.ninja" generation REGEX "^  COMMAND = .* --stamp .*generation\\.stamp && ")
    string(REGEX REPLACE "^  COMMAND = " "" generation "${generation}")
    string(REPLACE " && " ";" parts "${generation}")
    list(GET parts 0 cd)
    list(GET parts 1 generator)
    list(GET parts 2 rewrite)
    function(elapsed_us out_var script)
        string(TIMESTAMP t0 "%s%f")
        execute_process(COMMAND sh -c "${cd} && ${script}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
        string(TIMESTAMP t1 "%s%f")
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "'${script}' failed (${rc})")
        endif()
        math(EXPR us "${t1} - ${t0}")
        set(${out_var} ${us} PARENT_SCOPE)
    endfunction()
    function(median out_var)
        list(SORT ARGN COMPARE NATURAL)
        list(LENGTH ARGN count)
        math(EXPR middle "${count} / 2")
        list(GET ARGN ${middle} value)
        set(${out_var} ${value} PARENT_SCOPE)
    endfunction()
    # The component that step 7 broke, put right.
    file(READ "${components}/stock.slang" stock_text)
    string(REPLACE "//! input NOWHERE\n" "" stock_text "${stock_text}")
    wait_for_clock_tick("${WORK_DIR}")
    file(WRITE "${components}/stock.slang" "${stock_text}")
    build("${dir}" RAN "${generating}")
    set(regenerations)
    set(generators)
    set(rewrites)
    foreach(round RANGE 1 15)
        append("${components}/stock.slang" "// round ${round}")
        run(out "${CMAKE_COMMAND}" --build "${dir}" --target loomcast_RenderGraphManifest)
        # The last entries of the two steps in the log: start and end in ms of the build.
        file(STRINGS "${dir}/.ninja_log" log)
        set(start "")
        set(end "")
        foreach(entry IN LISTS log)
            if(entry MATCHES "^([0-9]+)\t([0-9]+)\t[0-9]+\t([^\t]*)\t")
                set(began ${CMAKE_MATCH_1})
                set(ended ${CMAKE_MATCH_2})
                set(path "${CMAKE_MATCH_3}")
                if(path MATCHES "generation\\.stamp$")
                    set(start ${began})
                elseif(path MATCHES "generated/RenderGraphManifest\\.h$")
                    set(end ${ended})
                endif()
            endif()
        endforeach()
        if(start STREQUAL "" OR end STREQUAL "")
            fail("the regeneration's steps are not in .ninja_log" "${out}")
        endif()
        math(EXPR us "(${end} - ${start}) * 1000")
        list(APPEND regenerations ${us})
        elapsed_us(us "${generator}")
        list(APPEND generators ${us})
        elapsed_us(us "${rewrite}")
        list(APPEND rewrites ${us})
    endforeach()
    median(regeneration ${regenerations})
    median(generator_us ${generators})
    median(rewrite_us ${rewrites})
    math(EXPR both "${generator_us} + ${rewrite_us}")
    math(EXPR ratio "${regeneration} * 100 / ${both}")
    math(EXPR regeneration_ms "${regeneration} / 1000")
    math(EXPR generator_ms "${generator_us} / 1000")
    math(EXPR rewrite_ms "${rewrite_us} / 1000")
    message(STATUS "Ninja regeneration, median of 15: ${regeneration_ms} ms from the generation's "
        "start to the end of the step after it, against ${generator_ms} ms for the generator and "
        "${rewrite_ms} ms for CMake's depfile rewrite: ${ratio}% of the two")
endif()
