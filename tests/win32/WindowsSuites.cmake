# The suites of the Windows build, run under Wine: the platform-neutral ones (console, command
# line, walk, output, the DOS machine, the FAT and memory drives), the Windows platform's, drive's
# (and the walk's over that drive), system helpers' and composition root's, and tav.exe as a user
# runs it (beside the Linux binary on the same fixtures, and in a console of its own). The
# POSIX-only tests (pseudo-terminals, host trees, the built Linux binary) are in folders named
# posix, which are not among these.

# GoogleTest from Debian's sources, built with the cross-compiler.
set(TAV_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TAV_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main gmock gmock_main)
  target_compile_options(${library} PRIVATE -w)
endforeach()

set(TAV_WINDOWS_TEST_FOLDERS
  cmdline console dos drive_mapping drives drives/bytes drives/fat drives/image drives/iso
  drives/partition drives/vhd drives/vm drives/zip output run support text walk
  drive_mapping/win32 drives/win32 os os/win32 platform/win32 walk/win32 binary/win32)
set(TAV_WINDOWS_TEST_SOURCES)
foreach(folder ${TAV_WINDOWS_TEST_FOLDERS})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND TAV_WINDOWS_TEST_SOURCES ${found})
endforeach()

# Wine in a prefix of the build's own, made on first use; its Z: is the host's root.
set(TAV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run ${TAV_WINE_PREFIX})

# What every test program of the Windows build has: the tests' headers, static linking, tav.exe
# and the fixtures under Wine's names, and its tests found for CTest.
function(tav_windows_test_program target)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_options(${target} PRIVATE -static)
  target_compile_definitions(${target} PRIVATE
    TAV_BINARY="Z:$<TARGET_FILE:tav>"
    TAV_FIXTURE_IMAGES="Z:${TAV_FIXTURE_IMAGES}")
  add_dependencies(${target} tav tav_fixture_images)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 300)
endfunction()

add_executable(tav_tests ${TAV_WINDOWS_TEST_SOURCES})
# version: the version resource read back from tav.exe.
target_link_libraries(tav_tests PRIVATE tavcore tav_drives_win32 GTest::gtest GTest::gtest_main
                                        GTest::gmock version)
tav_windows_test_program(tav_tests)
# A tree whose directories lead back into their own path through POSIX symbolic links, which Wine
# shows as plain directories: a/loop -> . and a/up -> .., made by the host's own cmake.
set(TAV_LOOP_TREE ${CMAKE_CURRENT_BINARY_DIR}/loop_tree)
add_custom_command(OUTPUT ${TAV_LOOP_TREE}/a/b/f.txt
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TAV_LOOP_TREE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TAV_LOOP_TREE}/a/b
  COMMAND ${CMAKE_COMMAND} -E create_symlink . ${TAV_LOOP_TREE}/a/loop
  COMMAND ${CMAKE_COMMAND} -E create_symlink .. ${TAV_LOOP_TREE}/a/up
  COMMAND ${CMAKE_COMMAND} -E touch ${TAV_LOOP_TREE}/a/b/f.txt
  VERBATIM)
add_custom_target(tav_loop_tree DEPENDS ${TAV_LOOP_TREE}/a/b/f.txt)
target_compile_definitions(tav_tests PRIVATE TAV_LOOP_TREE="Z:${TAV_LOOP_TREE}")
add_dependencies(tav_tests tav_loop_tree)

# tav.exe in a console of its own (a pseudo console): keys fed to its input, the screen read back.
# Its own program, which also holds the console open for itself (--hold).
add_executable(tav_console_tests binary/win32/own_console/keys_test.cpp
                                 support/win32/own_console.cpp)
target_link_libraries(tav_console_tests PRIVATE tav_output tav_text GTest::gtest)
tav_windows_test_program(tav_console_tests)

# tav.exe and the Linux tav on the same images: byte-identical output to a file, the same statuses.
set(TAV_LINUX_BINARY "" CACHE FILEPATH "The Linux tav that tav.exe is compared with")
add_test(NAME windows.fixtures_list_as_on_linux
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/binary/win32/compare_with_linux.sh
          ${CMAKE_SOURCE_DIR}/tools/wine-run ${TAV_WINE_PREFIX} $<TARGET_FILE:tav>
          "${TAV_LINUX_BINARY}" ${TAV_FIXTURE_IMAGES} ${CMAKE_CURRENT_BINARY_DIR}/compare)
set_tests_properties(windows.fixtures_list_as_on_linux PROPERTIES SKIP_RETURN_CODE 77)
