# loomcast_generate_manifest(<target> SHADERS_DIR <dir> OUTPUT <file> [GRAPH <file>]
#                            [GRAPH_DIR <dir>] [STEP_TARGET <name>] [VERBOSE] [LENIENT]
#                            [CATALOG <file>])
#
# Generates the render-graph manifest header <file> from the shader tree <dir> at build
# time with loomcast, lists the header among <target>'s sources (GENERATED, HEADER_FILE_ONLY,
# in the source group "Generated Files") so that IDEs show it, and puts its directory on
# <target>'s include path: PRIVATE for a target that builds, INTERFACE for an INTERFACE
# library, whose users then get both the include path and the dependency on the generation.
# A relative SHADERS_DIR is taken from the current source directory, a relative OUTPUT or
# GRAPH from the current binary directory. GRAPH also writes loomcast's graph of the presets
# to <file>, and renders it to <file>.svg when Graphviz's dot is found, again only when the
# graph's bytes change. GRAPH_DIR (relative to the current binary directory) writes one graph
# per preset and an index.html into <dir> (see _loomcast_add_graph_dir below). CATALOG
# (relative to the current source directory) takes the presets from that catalog file
# (docs/catalog.md) in place of the built-in ones; it is an input like the shader files.
#
# The generation step is the target STEP_TARGET, or loomcast_<stem of OUTPUT> (characters
# other than letters, digits and '_' made '_'), or when that is taken a name made from OUTPUT's
# path (see _loomcast_step_name); building it regenerates on demand. Calling the function
# again with the same OUTPUT, for another target, shares the one step.
#
# loomcast runs with --error-format gnu --notes off --strict on: a failure is one line in a
# compiler's form (<file>:<line>:<column>: error: for a fault in a source or .glslp, which an
# IDE jumps to; <file>: error: or loomcast: error: otherwise), a success prints nothing of
# loomcast's. VERBOSE shows the retired-preset notes, LENIENT drops the strict checks.
#
# The generator used is Loomcast::loomcast, or the cache variable LOOMCAST_EXECUTABLE when it
# is set (a loomcast that runs on the build machine, for cross builds). In a cross build
# loomcast's own generator runs through CMAKE_CROSSCOMPILING_EMULATOR, and without one the
# configure stops (see _loomcast_choose_generator).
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
# The functions below run with the policies of CMake 3.25 and later, whatever the including
# project sets: a function keeps the policies in force where it is defined, and the push and
# pop keep these out of the includer's scope. CMP0116 is NEW there: with Ninja, CMake reads
# the generator's depfile after each run and gives Ninja its own copy.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25...3.31)

function(loomcast_generate_manifest target)
    # The keywords that name a path: the inputs, taken from the current source directory when
    # relative, and the outputs, from the current binary directory. Each one's absolute path is
    # path_<keyword>, empty when it is not given.
    set(input_keywords SHADERS_DIR CATALOG)
    set(output_keywords OUTPUT GRAPH GRAPH_DIR)
    cmake_parse_arguments(PARSE_ARGV 1 arg "VERBOSE;LENIENT"
        "${input_keywords};${output_keywords};STEP_TARGET" "")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "loomcast_generate_manifest: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_SHADERS_DIR OR NOT arg_OUTPUT)
        message(FATAL_ERROR "loomcast_generate_manifest: SHADERS_DIR and OUTPUT are required")
    endif()
    # A ';' is CMake's list separator: such a path would reach the build as two.
    foreach(keyword IN LISTS input_keywords output_keywords)
        if(arg_${keyword} MATCHES ";")
            message(FATAL_ERROR "loomcast_generate_manifest: ${keyword} '${arg_${keyword}}' "
                "holds a ';', which CMake would split into two paths")
        endif()
    endforeach()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "loomcast_generate_manifest: '${target}' is not a target")
    endif()
    _loomcast_choose_generator(generator generator_command)

    set(paths "")
    foreach(keyword IN LISTS input_keywords output_keywords)
        set(path_${keyword} "")
        set(base "${CMAKE_CURRENT_BINARY_DIR}")
        if(keyword IN_LIST input_keywords)
            set(base "${CMAKE_CURRENT_SOURCE_DIR}")
        endif()
        if(arg_${keyword})
            cmake_path(ABSOLUTE_PATH arg_${keyword} BASE_DIRECTORY "${base}" NORMALIZE
                OUTPUT_VARIABLE path_${keyword})
        endif()
        string(APPEND paths "|${path_${keyword}}")
    endforeach()
    set(shaders_dir "${path_SHADERS_DIR}")
    set(catalog "${path_CATALOG}")
    set(output "${path_OUTPUT}")
    set(graph "${path_GRAPH}")
    set(graph_dir "${path_GRAPH_DIR}")

    if(NOT IS_DIRECTORY "${shaders_dir}")
        message(FATAL_ERROR "loomcast_generate_manifest: SHADERS_DIR '${shaders_dir}' is not a directory")
    endif()
    if(catalog AND (NOT EXISTS "${catalog}" OR IS_DIRECTORY "${catalog}"))
        message(FATAL_ERROR "loomcast_generate_manifest: CATALOG '${catalog}' is not a file")
    endif()
    cmake_path(GET output PARENT_PATH output_dir)
    # With Ninja, CMake copies the generator's depfile for Ninja (CMP0116) and writes a '$' of
    # the header's path there unescaped: Ninja would then run the step on every build.
    if(CMAKE_GENERATOR MATCHES "Ninja" AND output MATCHES "[$]")
        message(FATAL_ERROR "loomcast_generate_manifest: OUTPUT '${output}' must not hold a '$' "
            "with Ninja: CMake writes it unescaped into the depfile it makes for Ninja")
    endif()
    # Diagnostics as compilers print them, one clickable line; the retired-preset notes only
    # with VERBOSE; the strict checks unless LENIENT.
    set(notes off)
    if(arg_VERBOSE)
        set(notes on)
    endif()
    set(strict on)
    if(arg_LENIENT)
        set(strict off)
    endif()
    set(diagnostics --error-format gnu --notes ${notes} --strict ${strict})
    # What makes two calls for one header the same generation.
    set(step_args "${paths}|${diagnostics}")

    # 1. One generation step per header, shared by every target that asks for it.
    string(MD5 key "${output}")
    set(known_property _loomcast_step_${key})
    get_property(step GLOBAL PROPERTY ${known_property})
    if(NOT step)
        _loomcast_step_name(step "${output}" "${arg_STEP_TARGET}")
        _loomcast_add_generation(${step} "${generator}" "${generator_command}" "${shaders_dir}"
            "${output}" "${graph}" "${graph_dir}" "${diagnostics}" "${catalog}")
        set_property(GLOBAL PROPERTY ${known_property} ${step})
        set_property(GLOBAL PROPERTY ${known_property}_ARGS "${step_args}")
    else()
        get_property(known_args GLOBAL PROPERTY ${known_property}_ARGS)
        if(NOT known_args STREQUAL "${step_args}"
           OR (arg_STEP_TARGET AND NOT arg_STEP_TARGET STREQUAL step))
            message(FATAL_ERROR "loomcast_generate_manifest: '${output}' is already generated "
                "by '${step}' with other arguments")
        endif()
    endif()

    # 2. The target: the header among its sources (so that IDEs list it), the include path,
    # and the generation before anything of it compiles. Source file properties belong to a
    # directory, so they are set where the target is defined, which may be another one.
    set_source_files_properties("${output}" TARGET_DIRECTORY ${target}
        PROPERTIES GENERATED ON HEADER_FILE_ONLY ON)
    source_group("Generated Files" FILES "${output}")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${output_dir}")
    else()
        target_include_directories(${target} PRIVATE "${output_dir}")
    endif()
    target_sources(${target} PRIVATE "${output}")
    add_dependencies(${target} ${step})
endfunction()

# The naming of the step. Sets <out_var> to the step's target name for <output>: <given> (the
# STEP_TARGET) when not empty, which must not be taken; else loomcast_<stem of the header>, or,
# when a target of that name exists (a second header of the same file name, say), a name made
# from the header's path below the top build directory (its whole path when it lies outside),
# without its last extension: iface/RenderGraphManifest.h gives
# loomcast_iface_RenderGraphManifest. Characters other than letters, digits and '_' become '_',
# and a name still taken gets the first free suffix _2, _3, ...
function(_loomcast_step_name out_var output given)
    if(given)
        if(TARGET ${given})
            message(FATAL_ERROR "loomcast_generate_manifest: the target '${given}' given as "
                "STEP_TARGET for the generation of '${output}' exists already: choose another name")
        endif()
        set(${out_var} "${given}" PARENT_SCOPE)
        return()
    endif()
    cmake_path(GET output STEM LAST_ONLY stem)
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" stem "${stem}")
    set(step "loomcast_${stem}")
    if(TARGET ${step})
        cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${output}" NORMALIZE below)
        if(below)
            cmake_path(RELATIVE_PATH output BASE_DIRECTORY "${CMAKE_BINARY_DIR}"
                OUTPUT_VARIABLE path)
        else()
            cmake_path(GET output RELATIVE_PART path)
        endif()
        cmake_path(REMOVE_EXTENSION path LAST_ONLY)
        string(REGEX REPLACE "[^A-Za-z0-9_]" "_" path "${path}")
        set(base "loomcast_${path}")
        set(step "${base}")
        set(suffix 1)
        while(TARGET ${step})
            math(EXPR suffix "${suffix} + 1")
            set(step "${base}_${suffix}")
        endwhile()
    endif()
    set(${out_var} "${step}" PARENT_SCOPE)
endfunction()

# The executable choice. Sets <generator_var> to what the step depends on and <command_var> to
# the words that start its command: LOOMCAST_EXECUTABLE when it is set, else the target
# Loomcast::loomcast. In a cross build that target is built for the target machine: CMake puts
# an emulator in front of a target built here (CROSSCOMPILING_EMULATOR), and the package's own
# import gets it here, since CMake does not do that for an imported executable. Without an
# emulator the build could not run it, so the configure stops and asks for a host loomcast.
function(_loomcast_choose_generator generator_var command_var)
    if(LOOMCAST_EXECUTABLE)
        set(${generator_var} "${LOOMCAST_EXECUTABLE}" PARENT_SCOPE)
        set(${command_var} "${LOOMCAST_EXECUTABLE}" PARENT_SCOPE)
        return()
    endif()
    if(NOT TARGET Loomcast::loomcast)
        message(FATAL_ERROR "loomcast_generate_manifest: the target Loomcast::loomcast is missing "
            "and LOOMCAST_EXECUTABLE is not set")
    endif()
    set(command Loomcast::loomcast)
    get_target_property(from_package Loomcast::loomcast LOOMCAST_PACKAGE_IMPORT)
    get_target_property(aliased Loomcast::loomcast ALIASED_TARGET)
    if(CMAKE_CROSSCOMPILING AND (from_package OR aliased))
        set(emulator "")
        if(aliased)
            get_target_property(emulator ${aliased} CROSSCOMPILING_EMULATOR)
        else()
            get_target_property(emulator Loomcast::loomcast CROSSCOMPILING_EMULATOR)
            if(NOT emulator)
                set(emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
            endif()
            set(command ${emulator} "$<TARGET_FILE:Loomcast::loomcast>")
        endif()
        if(NOT emulator)
            message(FATAL_ERROR "loomcast_generate_manifest: this is a cross build "
                "(CMAKE_CROSSCOMPILING), and Loomcast::loomcast is built for the target machine, "
                "which the build cannot run: install loomcast for the build machine as well and "
                "set LOOMCAST_EXECUTABLE to it (-DLOOMCAST_EXECUTABLE=<host prefix>/bin/loomcast), "
                "or set CMAKE_CROSSCOMPILING_EMULATOR")
        endif()
    endif()
    set(${generator_var} Loomcast::loomcast PARENT_SCOPE)
    set(${command_var} ${command} PARENT_SCOPE)
endfunction()

# Sets <out_var> to the path loomcast is to read <path> by: <path> itself, or with Ninja, when it
# holds '#' or '$', the symbolic link <link> to it, made or switched at configure time.
function(_loomcast_read_path out_var path link)
    if(NOT CMAKE_GENERATOR MATCHES "Ninja" OR NOT path MATCHES "[#$]")
        set(${out_var} "${path}" PARENT_SCOPE)
        return()
    endif()
    cmake_path(GET link PARENT_PATH link_dir)
    file(MAKE_DIRECTORY "${link_dir}")
    set(linked "")
    if(IS_SYMLINK "${link}")
        file(READ_SYMLINK "${link}" linked)
    endif()
    if(NOT linked STREQUAL path)
        file(REMOVE "${link}")
        file(CREATE_LINK "${path}" "${link}" SYMBOLIC)
    endif()
    set(${out_var} "${link}" PARENT_SCOPE)
endfunction()

# The custom command and its target <step>. The generator needs the output directory to
# exist; it is made here, at configure time.
function(_loomcast_add_generation step generator generator_command shaders_dir output graph
         graph_dir diagnostics catalog)
    cmake_path(GET output PARENT_PATH output_dir)
    cmake_path(GET output FILENAME output_name)
    file(MAKE_DIRECTORY "${output_dir}")
    set(step_dir "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${step}.dir")
    file(MAKE_DIRECTORY "${step_dir}")
    # The step's own files are named after nothing the user gives: a '$' in the header's name
    # would reach build.ninja unescaped.
    set(depfile "${step_dir}/generation.d")

    # The files the step writes. Each one that is missing makes the step run again.
    set(outputs "${output}")

    # GRAPH: the generator writes the graph, and where dot is found it is rendered beside it
    # whenever the generator rewrote it.
    set(graph_args)
    set(svg "")
    if(graph)
        set(graph_args --graph "${graph}")
        list(APPEND outputs "${graph}")
        find_program(LOOMCAST_DOT_EXECUTABLE dot DOC "Graphviz's dot, to render loomcast's graphs")
        if(LOOMCAST_DOT_EXECUTABLE)
            set(svg "${graph}.svg")
        endif()
    endif()

    _loomcast_add_graph_dir("${graph_dir}" "${step_dir}")
    list(APPEND graph_args ${graph_dir_args})
    list(APPEND outputs ${graph_dir_outputs})
    # With Ninja, CMake rewrites the depfile (CMP0116) and writes '#' and '$' unescaped, which
    # Ninja then reads as other paths, missing, and runs the step on every build. It writes
    # the paths inside the build tree relative to it, so a shader tree whose path holds one
    # is read through a link in the step's directory (loomcast's messages name the link).
    _loomcast_read_path(read_dir "${shaders_dir}" "${step_dir}/tree/shaders")
    # CATALOG: an input the generator reads and lists in the depfile, so that a change to it
    # reruns the step; read through a link for the same reason as the shader tree.
    set(catalog_args)
    if(catalog)
        _loomcast_read_path(read_catalog "${catalog}" "${step_dir}/tree/catalog.toml")
        set(catalog_args --catalog "${read_catalog}")
    endif()
    set(command ${generator_command} --shaders-dir "${read_dir}" --out "${output}"
        --depfile "${depfile}" ${graph_args} ${diagnostics} ${catalog_args})
    if(CMAKE_GENERATOR MATCHES "Ninja")
        # --- Never stale with Ninja (begin) ---
        # The generation's only output is a stamp that loomcast gives the time stamp of its
        # start (T0, taken before its first look at an input), and the outputs get T0 too when
        # they are rewritten. Ninja records the stamp's T0, so a file saved while the step ran,
        # after loomcast read it, is newer than the record and the next build runs the step
        # again. The outputs are those of a second step after the stamp, which Ninja restats:
        # an unchanged header leaves its includers alone, an unchanged graph is not rendered
        # again. That step is loomcast itself with --if-missing on, which ends before it reads
        # anything when every output is there, and makes a deleted one again. In one step,
        # Ninja 1.11 would record for an unchanged header the newest time stamp of the inputs,
        # read after the command (src/build.cc, Builder::FinishCommand, restat), and so miss a
        # save made during the step.
        set(stamp "${step_dir}/generation.stamp")
        add_custom_command(
            OUTPUT "${stamp}"
            COMMAND ${command} --depfile-target "${stamp}" --depfile-readers cmake-ninja
                    --stamp "${stamp}"
            DEPENDS ${generator}
            DEPFILE "${depfile}"
            COMMENT "Generating ${output_name} from ${shaders_dir}"
            VERBATIM)
        add_custom_command(
            OUTPUT ${outputs}
            COMMAND ${command} --depfile-readers cmake-ninja --if-missing on
            DEPENDS "${stamp}"
            COMMENT "Checking the outputs of ${output_name}"
            VERBATIM)
        # --- Never stale with Ninja (end) ---
        set(step_outputs ${outputs})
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
        add_custom_target(${step} DEPENDS ${step_outputs})
    else()
        # Make has no restat: a stamp records the run, and the header changes only when its
        # bytes do, so the step runs once per change and the includers recompile only then.
        # Make takes the depfile's target literally, so the generator names the stamp there.
        # Each of the step's outputs is a prerequisite of the stamp with an empty rule of its
        # own: a deleted one, which Make then takes as made anew, runs the step once, with no
        # process of its own. The stamp script renders the graph when its bytes changed (a rule
        # of Make's own after the stamp would see the graph's time stamp from before the
        # generator ran), giving the picture the stamp's time stamp.
        set(primary "${step_dir}/generation.stamp")
        set(render_args)
        if(svg)
            set(render_args "-DGRAPH=${graph}" "-DDOT=${LOOMCAST_DOT_EXECUTABLE}")
            list(APPEND outputs "${svg}")
        endif()
        foreach(made IN LISTS outputs)
            add_custom_command(OUTPUT "${made}" COMMENT "")
        endforeach()
        # --- Never stale with Make (begin) ---
        # loomcast gives the stamp the time stamp of its start (T0, before its first look at
        # an input), as it gives every output it rewrites, so a file saved while the step ran,
        # after loomcast read it, is newer than the stamp and the next build runs the step again.
        # It writes the stamp beside its place (<stamp>.new), and the stamp script renames it
        # into place last, once the pictures are drawn: a build killed before that (while dot
        # draws, say) leaves the old stamp, and the next build runs the step again.
        add_custom_command(
            OUTPUT "${primary}"
            BYPRODUCTS ${graph_dir_drawn} "${primary}.new"
            COMMAND ${command} --depfile-target "${primary}" --stamp "${primary}.new"
            ${graph_dir_commands}
            COMMAND "${CMAKE_COMMAND}" "-DSTAMP=${primary}" ${render_args}
                    -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LoomcastStamp.cmake"
            DEPENDS ${generator} ${outputs}
            DEPFILE "${depfile}"
            COMMENT "Generating ${output_name} from ${shaders_dir}"
            VERBATIM)
        # --- Never stale with Make (end) ---
        add_custom_target(${step} DEPENDS "${primary}")
    endif()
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

cmake_policy(POP)
