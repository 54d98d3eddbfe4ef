# loomcast_generate_manifest(<target> SHADERS_DIR <dir> OUTPUT <file> [GRAPH <file>]
#                            [GRAPH_DIR <dir>])
#
# Generates the render-graph manifest header <file> from the shader tree <dir> at build
# time with loomcast and puts the header's directory on <target>'s include path: PRIVATE for
# a target that builds, INTERFACE for an INTERFACE library, whose users then get both the
# include path and the dependency on the generation. A relative SHADERS_DIR is taken from
# the current source directory, a relative OUTPUT or GRAPH from the current binary
# directory. Calling it again with the same OUTPUT, for another target, shares the one
# generation step. GRAPH also writes loomcast's graph of the presets to <file>, and renders
# it to <file>.svg when Graphviz's dot is found, again only when the graph's bytes change.
# GRAPH_DIR (relative to the current binary directory) writes one graph per preset and an
# index.html into <dir> (see _loomcast_add_graph_dir below).
#
# The generator used is Loomcast::loomcast, or the cache variable LOOMCAST_EXECUTABLE when it
# is set (a loomcast that runs on the build machine, for cross builds).
#
# The header is regenerated when the generator changes and when a file loomcast read, or a
# directory it looked in, changes: loomcast writes the list itself (--depfile), so a
# component source or .glslp text that appears or disappears is noticed without a
# re-configure. The generator rewrites the header only when its bytes change, so an
# unchanged result recompiles nothing. On failure the build stops with the generator's
# diagnostic and the previous header stays in place.

if(CMAKE_VERSION VERSION_LESS 3.25)
    message(FATAL_ERROR "loomcast_generate_manifest needs CMake 3.25 or later")
endif()
# loomcast writes the depfile with the paths the build tool knows (see below); CMake need not
# translate it, which would cost a process of its own on every run.
cmake_policy(SET CMP0116 OLD)

function(loomcast_generate_manifest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHADERS_DIR;OUTPUT;GRAPH;GRAPH_DIR" "")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "loomcast_generate_manifest: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_SHADERS_DIR OR NOT arg_OUTPUT)
        message(FATAL_ERROR "loomcast_generate_manifest: SHADERS_DIR and OUTPUT are required")
    endif()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "loomcast_generate_manifest: '${target}' is not a target")
    endif()
    if(LOOMCAST_EXECUTABLE)
        set(generator "${LOOMCAST_EXECUTABLE}")
    elseif(TARGET Loomcast::loomcast)
        set(generator Loomcast::loomcast)
    else()
        message(FATAL_ERROR "loomcast_generate_manifest: the target Loomcast::loomcast is missing "
            "and LOOMCAST_EXECUTABLE is not set")
    endif()

    cmake_path(ABSOLUTE_PATH arg_SHADERS_DIR BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        NORMALIZE OUTPUT_VARIABLE shaders_dir)
    if(NOT IS_DIRECTORY "${shaders_dir}")
        message(FATAL_ERROR "loomcast_generate_manifest: SHADERS_DIR '${shaders_dir}' is not a directory")
    endif()
    cmake_path(ABSOLUTE_PATH arg_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        NORMALIZE OUTPUT_VARIABLE output)
    cmake_path(GET output PARENT_PATH output_dir)

    # 1. One generation step per header, shared by every target that asks for it.
    string(MD5 key "${output}")
    string(SUBSTRING "${key}" 0 12 key)
    set(step "loomcast_manifest_${key}")
    get_property(known GLOBAL PROPERTY ${step}_SHADERS_DIR SET)
    if(NOT known)
        _loomcast_add_generation(${step} "${generator}" "${shaders_dir}" "${output}" "${arg_GRAPH}"
            "${arg_GRAPH_DIR}")
        set_property(GLOBAL PROPERTY ${step}_SHADERS_DIR "${shaders_dir}")
        set_property(GLOBAL PROPERTY ${step}_GRAPH "${arg_GRAPH};${arg_GRAPH_DIR}")
    else()
        get_property(known_shaders_dir GLOBAL PROPERTY ${step}_SHADERS_DIR)
        get_property(known_graph GLOBAL PROPERTY ${step}_GRAPH)
        if(NOT known_shaders_dir STREQUAL shaders_dir
           OR NOT known_graph STREQUAL "${arg_GRAPH};${arg_GRAPH_DIR}")
            message(FATAL_ERROR "loomcast_generate_manifest: '${output}' is already generated "
                "from '${known_shaders_dir}' with other arguments")
        endif()
    endif()

    # 2. The target: the include path, and the generation before anything of it compiles.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${output_dir}")
    else()
        target_include_directories(${target} PRIVATE "${output_dir}")
    endif()
    add_dependencies(${target} ${step})
endfunction()

# The custom command and its target <step>. The generator needs the output directory to
# exist; it is made here, at configure time.
function(_loomcast_add_generation step generator shaders_dir output graph graph_dir)
    cmake_path(GET output PARENT_PATH output_dir)
    cmake_path(GET output FILENAME output_name)
    file(MAKE_DIRECTORY "${output_dir}")
    set(step_dir "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${step}.dir")
    file(MAKE_DIRECTORY "${step_dir}")
    set(depfile "${step_dir}/${output_name}.d")

    # The depfile names the header as the build tool does: Ninja relative to the top binary
    # directory when it lies inside it, which is where the command runs.
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${output}" NORMALIZE inside)
    if(inside)
        cmake_path(RELATIVE_PATH output BASE_DIRECTORY "${CMAKE_BINARY_DIR}" OUTPUT_VARIABLE out_arg)
    else()
        set(out_arg "${output}")
    endif()

    # GRAPH: the generator writes the graph, and where dot is found it is rendered beside it
    # whenever the generator rewrote it.
    set(graph_args)
    set(graph_outputs)
    set(svg "")
    if(graph)
        cmake_path(ABSOLUTE_PATH graph BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
            NORMALIZE OUTPUT_VARIABLE graph)
        set(graph_args --graph "${graph}")
        set(graph_outputs "${graph}")
        find_program(LOOMCAST_DOT_EXECUTABLE dot DOC "Graphviz's dot, to render loomcast's graphs")
        if(LOOMCAST_DOT_EXECUTABLE)
            set(svg "${graph}.svg")
        endif()
    endif()

    # Make takes the depfile's target literally, so there the generator writes a depfile of its
    # own that a script then points at the stamp (below).
    if(CMAKE_GENERATOR MATCHES "Ninja")
        set(generator_depfile "${depfile}")
    else()
        set(generator_depfile "${step_dir}/${output_name}.loomcast.d")
    endif()
    _loomcast_add_graph_dir("${graph_dir}" "${step_dir}")
    list(APPEND graph_args ${graph_dir_args})
    list(APPEND graph_outputs ${graph_dir_outputs})
    set(command "${generator}" --shaders-dir "${shaders_dir}" --out "${out_arg}"
        --depfile "${generator_depfile}" ${graph_args})
    if(CMAKE_GENERATOR MATCHES "Ninja")
        # Ninja restats the outputs: an unchanged header leaves its includers alone, and an
        # unchanged graph is not rendered again.
        add_custom_command(
            OUTPUT "${output}" ${graph_outputs}
            COMMAND ${command}
            DEPENDS ${generator}
            DEPFILE "${depfile}"
            WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
            COMMENT "Generating ${output_name} from ${shaders_dir}"
            VERBATIM)
        set(step_outputs "${output}")
        if(svg)
            cmake_path(GET svg FILENAME svg_name)
            add_custom_command(
                OUTPUT "${svg}"
                COMMAND "${LOOMCAST_DOT_EXECUTABLE}" -Tsvg "${graph}" -o "${svg}"
                DEPENDS "${graph}"
                COMMENT "Rendering ${svg_name}"
                VERBATIM)
            list(APPEND step_outputs "${svg}")
        endif()
        list(APPEND step_outputs ${graph_dir_drawn})
    else()
        # Make has no restat: a stamp records the run, and the header changes only when its
        # bytes do, so the step runs once per change and the includers recompile only then.
        # Make takes the depfile's target literally, so a script renames it to the stamp. The
        # same script renders the graph when the generator rewrote it: a rule of Make's own
        # after the stamp would see the graph's time stamp from before the generator ran.
        set(primary "${step_dir}/${output_name}.stamp")
        set(render_args)
        if(svg)
            set(render_args "-DGRAPH=${graph}" "-DDOT=${LOOMCAST_DOT_EXECUTABLE}")
        endif()
        add_custom_command(
            OUTPUT "${primary}"
            BYPRODUCTS "${output}" ${graph_outputs} ${svg} ${graph_dir_drawn}
            COMMAND ${command}
            ${graph_dir_commands}
            COMMAND "${CMAKE_COMMAND}" "-DDEPFILE=${generator_depfile}" "-DSTAMP=${primary}"
                    "-DOUT=${depfile}" ${render_args}
                    -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LoomcastStamp.cmake"
            DEPENDS ${generator}
            DEPFILE "${depfile}"
            WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
            COMMENT "Generating ${output_name} from ${shaders_dir}"
            VERBATIM)
        set(step_outputs "${primary}")
    endif()
    add_custom_target(${step} DEPENDS ${step_outputs})
endfunction()

# GRAPH_DIR: loomcast writes <dir>/<preset>.dot for every preset and then <dir>/index.html,
# which names them; it makes <dir> when it is missing. CMake cannot know the presets' names
# at configure time, so the index is the step's output. Where dot is found, one step draws
# <dir>/<preset>.svg from each DOT file the index names, and only from those whose bytes
# changed (the index holds each one's hash, so it changes with them), with Ninja a step of its
# own after the index, with Make in the generation step (see the stamp script above). The
# pictures drawn are recorded in <step_dir>/graph-dir.drawn. Sets in the caller:
#   graph_dir_args      the generator's arguments
#   graph_dir_outputs   the index, an output of the generation
#   graph_dir_drawn     the record, an output of the drawing (empty without dot)
#   graph_dir_commands  with Make, the drawing as COMMAND arguments of the generation step
function(_loomcast_add_graph_dir graph_dir step_dir)
    set(args)
    set(index)
    set(drawn)
    set(commands)
    if(graph_dir)
        cmake_path(ABSOLUTE_PATH graph_dir BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
            NORMALIZE OUTPUT_VARIABLE graph_dir)
        set(args --graph-dir "${graph_dir}")
        set(index "${graph_dir}/index.html")
        find_program(LOOMCAST_DOT_EXECUTABLE dot DOC "Graphviz's dot, to render loomcast's graphs")
    endif()
    if(graph_dir AND LOOMCAST_DOT_EXECUTABLE)
        set(drawn "${step_dir}/graph-dir.drawn")
        set(draw "${CMAKE_COMMAND}" "-DINDEX=${index}" "-DDOT=${LOOMCAST_DOT_EXECUTABLE}"
            "-DRECORD=${drawn}" -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LoomcastGraphDir.cmake")
        if(CMAKE_GENERATOR MATCHES "Ninja")
            add_custom_command(
                OUTPUT "${drawn}"
                COMMAND ${draw}
                DEPENDS "${index}"
                COMMENT "Drawing the preset graphs in ${graph_dir}"
                VERBATIM)
        else()
            set(commands COMMAND ${draw})
        endif()
    endif()
    set(graph_dir_args ${args} PARENT_SCOPE)
    set(graph_dir_outputs ${index} PARENT_SCOPE)
    set(graph_dir_drawn ${drawn} PARENT_SCOPE)
    set(graph_dir_commands ${commands} PARENT_SCOPE)
endfunction()
