# Builds the consumer project against the Loomcast package, from the build tree and from
# an install, over a copy of the reference shader tree, then edits that copy and checks
# what each build regenerates and recompiles.
#
#   cmake -DBUILD_DIR=<loomcast build> -DINSTALL_PREFIX=<empty dir> -DWORK_DIR=<scratch>
#         -DSHADERS=<shader tree> -DCONSUMER=<consumer source> -DNINJA=<ninja>
#         -DCXX=<compiler> -DQt6_DIR=<dir> [-DCONFIG=<config>] -P PackageTest.cmake

foreach(var BUILD_DIR INSTALL_PREFIX WORK_DIR SHADERS CONSUMER NINJA CXX Qt6_DIR)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "PackageTest.cmake: ${var} is not set")
    endif()
endforeach()

set(shaders "${WORK_DIR}/shaders")
set(components "${shaders}/vulkan/components")
set(header_name "generated/RenderGraphManifest.h")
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
    run(out "${CMAKE_COMMAND}" -S "${CONSUMER}" -B "${dir}" -G Ninja
        "-DCMAKE_MAKE_PROGRAM=${NINJA}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DQt6_DIR=${Qt6_DIR}"
        "-DSHADERS_DIR=${shaders}" ${ARGN})
endfunction()

# Builds the consumer and checks which steps ran, by their lines in the build output.
function(build dir)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "RAN;DID_NOT_RUN")
    run(out "${NINJA}" -C "${dir}")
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

function(expect_up_to_date dir)
    run(out "${NINJA}" -C "${dir}" -n)
    if(NOT out MATCHES "ninja: no work to do")
        fail("a build without changes has work to do" "${out}")
    endif()
endfunction()

function(run_consumer dir)
    run(out "${dir}/consumer")
    if(NOT out MATCHES "13 presets checked")
        fail("the consumer did not check the presets" "${out}")
    endif()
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

function(append file text)
    file(APPEND "${file}" "${text}\n")
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}" "${INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${SHADERS}/" DESTINATION "${shaders}")
set(install_args --install "${BUILD_DIR}" --prefix "${INSTALL_PREFIX}")
if(CONFIG)
    list(APPEND install_args --config "${CONFIG}")
endif()
run(out "${CMAKE_COMMAND}" ${install_args})

# 1. The package from the build tree.
set(from_build "${WORK_DIR}/from-build")
configure_consumer("${from_build}" "-DLoomcast_DIR=${BUILD_DIR}")
build("${from_build}" RAN "${generating}" "${includer}")
run_consumer("${from_build}")
expect_up_to_date("${from_build}")

# 2. The package from the install prefix; every later step builds this one.
set(dir "${WORK_DIR}/from-install")
set(header "${dir}/${header_name}")
set(saved "${WORK_DIR}/saved.h")
configure_consumer("${dir}" "-DCMAKE_PREFIX_PATH=${INSTALL_PREFIX}")
file(STRINGS "${dir}/CMakeCache.txt" found REGEX "^Loomcast_DIR:")
cmake_path(SET prefix NORMALIZE "${INSTALL_PREFIX}/")
string(FIND "${found}" "=${prefix}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the package was not found in the install prefix: ${found}")
endif()
build("${dir}" RAN "${generating}" "${includer}")
run_consumer("${dir}")
expect_up_to_date("${dir}")

# 3. A code change that changes the header regenerates it and recompiles its includer only.
file(COPY_FILE "${header}" "${saved}")
append("${components}/stock.slang" "uint probeFrame() { return pc.frameCount; }")
build("${dir}" RAN "${generating}" "${includer}" DID_NOT_RUN "main.cpp.o")
expect_changed_header("${saved}" "${header}" "reading pc.frameCount in stock")
expect_up_to_date("${dir}")

# 4. A comment runs the generator, which keeps the header, so nothing is recompiled.
file(COPY_FILE "${header}" "${saved}")
append("${components}/stock.slang" "// a note that changes nothing")
build("${dir}" RAN "${generating}" DID_NOT_RUN "${includer}")
expect_same_header("${saved}" "${header}" "a comment")
expect_up_to_date("${dir}")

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
execute_process(COMMAND "${NINJA}" -C "${dir}" RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
    fail("the build with a broken component succeeded" "${out}")
endif()
if(NOT out MATCHES "\nloomcast: preset '[^\n]*NOWHERE")
    fail("the generator's diagnostic is missing" "${out}")
endif()
expect_same_header("${saved}" "${header}" "a failed generation")
run(out "${NINJA}" -C "${dir}" -n)
if(NOT out MATCHES "${generating}")
    fail("a failed generation counts as done" "${out}")
endif()
