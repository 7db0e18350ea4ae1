# The layers of src/: one library per folder, whose links are the includes it is allowed, as the
# table src/layers.txt lists them.
#
# A library's include path holds its own folder's headers and, through its links, those of the
# layers below it, and nothing else: each header is linked into a directory of the library's own
# under the build tree (layers/<library>/<folder>/<header>), and src/ itself is on no include
# path. So an include that crosses the design does not compile.

set(TAV_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
file(REMOVE_RECURSE ${TAV_LAYER_ROOT})

# Links the given headers of src/<folder> into the include directory of `target`.
function(tav_expose_headers target folder)
  set(root ${TAV_LAYER_ROOT}/${target})
  foreach(header ${ARGN})
    get_filename_component(name ${header} NAME)
    if(folder STREQUAL ".")
      set(link ${root}/${name})
    else()
      set(link ${root}/${folder}/${name})
    endif()
    get_filename_component(directory ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${directory})
    file(CREATE_LINK ${header} ${link} SYMBOLIC)
  endforeach()
endfunction()

# The library of a folder of src/ (or of "version", the generated version.h): tav_<folder>, its
# slashes as underscores; the composition root's (main/<platform>) is tav_setup.
function(tav_layer_target folder out)
  if(folder MATCHES "^main/")
    set(${out} tav_setup PARENT_SCOPE)
  else()
    string(REPLACE "/" "_" name ${folder})
    set(${out} tav_${name} PARENT_SCOPE)
  endif()
endfunction()

# tav_layer(<folder> <links>...)
# A static library of the sources of src/<folder> (that folder only, not the ones below it), or
# an interface library when the folder holds headers alone. TAV_FILES_EXCEPT_<target> names the
# sources and headers it leaves out (another platform's).
function(tav_layer folder)
  tav_layer_target(${folder} target)
  set(directory ${CMAKE_SOURCE_DIR}/src/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${directory}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${directory}/*.h)
  foreach(name ${TAV_FILES_EXCEPT_${target}})
    list(REMOVE_ITEM sources ${directory}/${name})
    list(REMOVE_ITEM headers ${directory}/${name})
  endforeach()
  if(sources)
    set(scope PUBLIC)
    add_library(${target} STATIC ${sources})
  else()
    set(scope INTERFACE)
    add_library(${target} INTERFACE)
  endif()
  tav_expose_headers(${target} ${folder} ${headers})
  target_include_directories(${target} ${scope} ${TAV_LAYER_ROOT}/${target})
  target_link_libraries(${target} ${scope} ${ARGN})
endfunction()

# Every layer that src/layers.txt has for this platform, each linked to the layers its row lists
# that this platform builds.
function(tav_layers_from_table)
  set(table ${CMAKE_SOURCE_DIR}/src/layers.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  if(WIN32)
    set(platform win32)
  else()
    set(platform posix)
  endif()
  file(STRINGS ${table} lines REGEX "^[^# ]")
  set(built version)
  foreach(line ${lines})
    string(REGEX REPLACE " : .*" "" line "${line}")
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 1 platforms)
    if(platforms STREQUAL "all" OR platforms STREQUAL platform)
      list(GET fields 0 folder)
      list(APPEND built ${folder})
      list(APPEND rows "${line}")
    endif()
  endforeach()
  foreach(line ${rows})
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(POP_FRONT fields folder)
    list(POP_FRONT fields)
    set(links)
    foreach(included ${fields})
      if(included IN_LIST built)
        tav_layer_target(${included} link)
        list(APPEND links ${link})
      endif()
    endforeach()
    tav_layer(${folder} ${links})
  endforeach()
endfunction()
