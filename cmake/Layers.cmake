# The layers of src/: one library per folder, whose links are the includes it is allowed.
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
    set(link ${root}/${folder}/${name})
    get_filename_component(directory ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${directory})
    file(CREATE_LINK ${header} ${link} SYMBOLIC)
  endforeach()
endfunction()

# tav_layer(<target> <folder> [FILES_EXCEPT <name>...] LINKS <target>...)
# A static library of the sources of src/<folder> (that folder only, not the ones below it).
# FILES_EXCEPT leaves out sources and headers that are not the library's (a program's entry, which
# is the executable's own).
function(tav_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FILES_EXCEPT;LINKS")
  set(directory ${CMAKE_SOURCE_DIR}/src/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${directory}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${directory}/*.h)
  foreach(name ${arg_FILES_EXCEPT})
    list(REMOVE_ITEM sources ${directory}/${name})
    list(REMOVE_ITEM headers ${directory}/${name})
  endforeach()
  add_library(${target} STATIC ${sources})
  tav_expose_headers(${target} ${folder} ${headers})
  target_include_directories(${target} PUBLIC ${TAV_LAYER_ROOT}/${target})
  target_link_libraries(${target} PUBLIC ${arg_LINKS})
endfunction()

# tav_header_layer(<target> <folder> LINKS <target>...)
# A folder of headers alone (the run's state; what Windows's platform and drives share).
function(tav_header_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINKS")
  add_library(${target} INTERFACE)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  tav_expose_headers(${target} ${folder} ${headers})
  target_include_directories(${target} INTERFACE ${TAV_LAYER_ROOT}/${target})
  target_link_libraries(${target} INTERFACE ${arg_LINKS})
endfunction()
