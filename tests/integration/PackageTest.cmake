# Builds the consumer project with loomcast, over a copy of the reference shader tree, then
# edits that copy and checks what each build regenerates, renders and recompiles.
#
#   cmake -DUSE=<how> -DGENERATOR=<generator> -DMAKE_PROGRAM=<ninja or make>
#         -DSOURCE_DIR=<loomcast source> -DBUILD_DIR=<loomcast build> -DWORK_DIR=<scratch>
#         -DSHADERS=<shader tree> -DCONSUMER=<consumer source> -DCXX=<compiler> -DQt6_DIR=<dir>
#         [-DCONFIG=<config>] [-DJOBS=<n>] [-DFULL=ON] -P PackageTest.cmake
#
# USE is "package" (an install of BUILD_DIR into a scratch prefix, and BUILD_DIR itself),
# "subdirectory" or "fetchcontent" (the consumer builds loomcast from SOURCE_DIR itself, and
# must get none of its tests, install rules or build settings). FULL adds the removal and
# return of a .glslp text and a failing generation to the edits.

foreach(var USE GENERATOR MAKE_PROGRAM SOURCE_DIR BUILD_DIR WORK_DIR SHADERS CONSUMER CXX Qt6_DIR)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "PackageTest.cmake: ${var} is not set")
    endif()
endforeach()
if(NOT JOBS)
    set(JOBS 2)
endif()

set(shaders "${WORK_DIR}/shaders")
set(components "${shaders}/vulkan/components")
set(header_name "generated/RenderGraphManifest.h")
set(graph_name "generated/presets.dot")
# Where dot is missing the consumer's build renders no picture, and nothing is checked of one.
find_program(DOT dot)
set(generating "Generating RenderGraphManifest.h")
set(includer "Presets.cpp.o")

function(fail what output)
    message(FATAL_ERROR "${what}\n--- output ---\n${output}")
endfunction()

# Runs a command; fails the test unless its exit status is 0.
function(run out_var)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        string(JOIN " " command ${ARGN})
        fail("'${command}' failed (${rc})" "${out}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(configure_consumer dir)
    run(out "${CMAKE_COMMAND}" -S "${CONSUMER}" -B "${dir}" -G "${GENERATOR}"
        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DQt6_DIR=${Qt6_DIR}"
        "-DCMAKE_BUILD_TYPE=Release" "-DSHADERS_DIR=${shaders}" ${ARGN})
endfunction()

# Builds the consumer and checks which steps ran, by their lines in the build output.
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

function(run_consumer dir)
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

function(append file text)
    file(APPEND "${file}" "${text}\n")
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${SHADERS}/" DESTINATION "${shaders}")

if(USE STREQUAL "package")
    # 1. The package from the build tree.
    set(from_build "${WORK_DIR}/from-build")
    configure_consumer("${from_build}" "-DLoomcast_DIR=${BUILD_DIR}")
    build("${from_build}" RAN "${generating}" "${includer}")
    expect_one_generation()
    run_consumer("${from_build}")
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
    set(dir "${WORK_DIR}/from-install")
    configure_consumer("${dir}" "-DCMAKE_PREFIX_PATH=${prefix_dir}")
    file(STRINGS "${dir}/CMakeCache.txt" found REGEX "^Loomcast_DIR:")
    cmake_path(SET prefix NORMALIZE "${prefix_dir}/")
    string(FIND "${found}" "=${prefix}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package was not found in the install prefix: ${found}")
    endif()

    # A shader tree that does not exist stops the configure, naming it.
    set(missing "${WORK_DIR}/no-such-shaders")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CONSUMER}" -B "${WORK_DIR}/no-shaders"
        -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}"
        "-DQt6_DIR=${Qt6_DIR}" "-DLoomcast_DIR=${BUILD_DIR}" "-DSHADERS_DIR=${missing}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " flat "${out}") # CMake wraps long messages
    string(FIND "${flat}" "SHADERS_DIR '${missing}' is not a directory" at)
    if(rc EQUAL 0 OR at EQUAL -1)
        fail("a missing SHADERS_DIR was not reported" "${out}")
    endif()

    # A host generator for cross builds, as a target defined before find_package() or as
    # LOOMCAST_EXECUTABLE: the generation step runs it.
    if(GENERATOR MATCHES "Ninja")
        file(COPY "${prefix_dir}/bin/loomcast" DESTINATION "${WORK_DIR}/host")
        set(host "${WORK_DIR}/host/loomcast")
        set(host_target "${WORK_DIR}/host-target")
        configure_consumer("${host_target}" "-DCMAKE_PREFIX_PATH=${prefix_dir}" "-DHOST_LOOMCAST=${host}")
        build("${host_target}" RAN "${generating}")
        run_consumer("${host_target}")
        set(host_variable "${WORK_DIR}/host-variable")
        configure_consumer("${host_variable}" "-DCMAKE_PREFIX_PATH=${prefix_dir}"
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
    # 2. loomcast as a part of the consumer's build.
    set(dir "${WORK_DIR}/${USE}")
    configure_consumer("${dir}" "-DLOOMCAST_USE=${USE}" "-DLOOMCAST_SOURCE=${SOURCE_DIR}")
endif()
set(header "${dir}/${header_name}")
set(graph "${dir}/${graph_name}")
set(saved "${WORK_DIR}/saved.h")
build("${dir}" RAN "${generating}" "${includer}")
expect_one_generation()
run_consumer("${dir}")
graph_state(first) # the graph and its picture are there
expect_up_to_date("${dir}")

if(NOT USE STREQUAL "package")
    # Nothing of loomcast's own: no test programs, no automatic moc (the consumer turns its
    # own off again), no tests in the consumer's ctest, nothing in the consumer's install.
    file(GLOB_RECURSE unwanted LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
    list(FILTER unwanted INCLUDE REGEX "(^|/)(tst_[^/]*|[^/]*_autogen)$")
    if(unwanted)
        message(FATAL_ERROR "the consumer's build holds loomcast's tests or moc steps: ${unwanted}")
    endif()
    run(out "${CMAKE_COMMAND}" -E chdir "${dir}" ctest -N)
    if(NOT out MATCHES "Total Tests: 1\n")
        fail("the consumer's ctest has tests besides its own" "${out}")
    endif()
    set(consumer_prefix "${WORK_DIR}/consumer-prefix")
    run(out "${CMAKE_COMMAND}" --install "${dir}" --prefix "${consumer_prefix}")
    file(GLOB_RECURSE installed RELATIVE "${consumer_prefix}" "${consumer_prefix}/*")
    if(NOT installed STREQUAL "bin/consumer")
        message(FATAL_ERROR "the consumer's install holds more than its program: ${installed}")
    endif()
endif()

# 3. A change to a pass's inputs changes the header and the graph: the header's includers
# recompile, nothing else does, and the graph is rendered again.
file(COPY_FILE "${header}" "${saved}")
graph_state(before)
append("${components}/scalefx-pass2.slang" "//! input scalefx_metric")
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
expect_up_to_date("${dir}")

# 4. A comment runs the generator, which keeps the header and the graph, so nothing is
# recompiled or rendered.
file(COPY_FILE "${header}" "${saved}")
graph_state(before)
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
expect_up_to_date("${dir}")

if(NOT FULL)
    return()
endif()

# 5. Removing rewind.glslp retires the preset: its initial values become its defaults.
file(COPY_FILE "${header}" "${saved}")
file(RENAME "${shaders}/rewind.glslp" "${WORK_DIR}/rewind.glslp")
build("${dir}" RAN "${generating}" "${includer}")
if(NOT build_output MATCHES "preset 'rewind' has no .glslp source on disk")
    fail("rewind was not retired" "${build_output}")
endif()
expect_changed_header("${saved}" "${header}" "removing rewind.glslp")
file(STRINGS "${header}" rows REGEX "^  { \"(wiggle|smear|noiseAmount|lineNoise|tapeSpeed)\", \"")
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
expect_up_to_date("${dir}")

# 6. Putting it back with its old time stamp brings the tuned values back.
file(COPY "${WORK_DIR}/rewind.glslp" DESTINATION "${shaders}")
build("${dir}" RAN "${generating}" "${includer}")
expect_same_header("${saved}" "${header}" "restoring rewind.glslp")
expect_up_to_date("${dir}")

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
    if(NOT out MATCHES "\nloomcast: preset '[^\n]*NOWHERE")
        fail("the generator's diagnostic is missing in the ${attempt} build" "${out}")
    endif()
endforeach()
expect_same_header("${saved}" "${header}" "a failed generation")
