# loomcast_generate_manifest(<target> SHADERS_DIR <dir> OUTPUT <file>)
#
# Generates the render-graph manifest header <file> from the shader tree <dir> at build
# time with Loomcast::loomcast, adds it to <target>'s sources and puts its directory on
# <target>'s include path. A relative SHADERS_DIR is taken from the current source
# directory, a relative OUTPUT from the current binary directory. Call it in the directory
# that defines <target>.
#
# The header is regenerated when the generator changes, when a component source under
# <dir>/vulkan/components/ or a <dir>/*.glslp text changes, and when one of them appears
# or disappears. The generator rewrites the header only when its bytes change, so an
# unchanged result recompiles nothing. On failure the build stops with the generator's
# diagnostic and the previous header stays in place.

if(CMAKE_VERSION VERSION_LESS 3.20)
    message(FATAL_ERROR "loomcast_generate_manifest needs CMake 3.20 or later")
endif()
# The depfile names absolute paths; let CMake translate it for the generator in use.
cmake_policy(SET CMP0116 NEW)

function(loomcast_generate_manifest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHADERS_DIR;OUTPUT" "")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "loomcast_generate_manifest: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_SHADERS_DIR OR NOT arg_OUTPUT)
        message(FATAL_ERROR "loomcast_generate_manifest: SHADERS_DIR and OUTPUT are required")
    endif()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "loomcast_generate_manifest: '${target}' is not a target")
    endif()
    if(NOT TARGET Loomcast::loomcast)
        message(FATAL_ERROR "loomcast_generate_manifest: the target Loomcast::loomcast is missing")
    endif()

    cmake_path(ABSOLUTE_PATH arg_SHADERS_DIR BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        NORMALIZE OUTPUT_VARIABLE shaders_dir)
    cmake_path(ABSOLUTE_PATH arg_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        NORMALIZE OUTPUT_VARIABLE output)
    cmake_path(GET output PARENT_PATH output_dir)
    cmake_path(GET output FILENAME output_name)
    set(depfile "${CMAKE_CURRENT_BINARY_DIR}/loomcast/${target}/${output_name}.d")

    # The shader files are not listed here but found by the depfile script on every run,
    # together with the directories that hold them: a file that appears or disappears
    # changes its directory's time stamp, and no re-configure is needed.
    file(MAKE_DIRECTORY "${output_dir}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
        COMMAND Loomcast::loomcast --shaders-dir "${shaders_dir}" --out "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DSHADERS_DIR=${shaders_dir}" "-DOUTPUT=${output}"
                "-DDEPFILE=${depfile}" -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LoomcastDepfile.cmake"
        DEPENDS Loomcast::loomcast
        DEPFILE "${depfile}"
        COMMENT "Generating ${output_name} from ${shaders_dir}"
        VERBATIM)
    set_source_files_properties("${output}" PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE "${output}")
    target_include_directories(${target} PRIVATE "${output_dir}")
endfunction()
