# Writes the depfile of a generated manifest header: every file in the shader tree that
# loomcast may read, and the directories that hold them, whose time stamps change when an
# entry appears or disappears. Run by loomcast_generate_manifest() after each generation:
#   cmake -DSHADERS_DIR=<dir> -DOUTPUT=<header> -DDEPFILE=<file> -P LoomcastDepfile.cmake

set(components_dir "${SHADERS_DIR}/vulkan/components")
file(GLOB_RECURSE components LIST_DIRECTORIES false
    "${components_dir}/*.slang" "${components_dir}/*.frag")
file(GLOB glslp_texts LIST_DIRECTORIES false "${SHADERS_DIR}/*.glslp")

# A directory that does not exist yet is covered by its parent.
set(directories)
foreach(dir "${SHADERS_DIR}" "${SHADERS_DIR}/vulkan" "${components_dir}")
    if(IS_DIRECTORY "${dir}")
        list(APPEND directories "${dir}")
    endif()
endforeach()
if(IS_DIRECTORY "${components_dir}")
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${components_dir}/*")
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY "${entry}")
            list(APPEND directories "${entry}")
        endif()
    endforeach()
endif()

set(inputs ${components} ${glslp_texts} ${directories})
list(SORT inputs)

# Make syntax: blanks and '#' are escaped with a backslash, '$' is doubled.
function(escape_path path out)
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE "#" "\\#" path "${path}")
    string(REPLACE " " "\\ " path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

escape_path("${OUTPUT}" text)
string(APPEND text ":")
foreach(input IN LISTS inputs)
    escape_path("${input}" escaped)
    string(APPEND text " \\\n  ${escaped}")
endforeach()
file(WRITE "${DEPFILE}" "${text}\n")
