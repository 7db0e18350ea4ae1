# The suites of the Windows build, run under Wine: the platform-neutral ones (console, command
# line, walk, output, the DOS machine, the FAT and memory drives), the Windows platform's, drive's
# and composition root's, and tav.exe against the Linux binary on the same fixtures. The POSIX-only
# tests (pseudo-terminals, host trees, the built Linux binary) are in folders named posix, which
# are not among these.

# GoogleTest from Debian's sources, built with the cross-compiler.
set(TAV_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TAV_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main gmock gmock_main)
  target_compile_options(${library} PRIVATE -w)
endforeach()

set(TAV_WINDOWS_TEST_FOLDERS
  cmdline console dos drive_mapping drives drives/fat drives/image drives/iso drives/partition
  drives/vhd output run support text walk
  drive_mapping/win32 drives/win32 platform/win32 win32)
set(TAV_WINDOWS_TEST_SOURCES)
foreach(folder ${TAV_WINDOWS_TEST_FOLDERS})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND TAV_WINDOWS_TEST_SOURCES ${found})
endforeach()

# Wine in a prefix of the build's own, made on first use; its Z: is the host's root.
set(TAV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run ${TAV_WINE_PREFIX})

add_executable(tav_tests ${TAV_WINDOWS_TEST_SOURCES})
target_include_directories(tav_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tav_tests PRIVATE tavcore tav_drives_win32 GTest::gtest GTest::gtest_main
                                        GTest::gmock)
target_link_options(tav_tests PRIVATE -static)
target_compile_definitions(tav_tests PRIVATE
  TAV_BINARY="Z:$<TARGET_FILE:tav>"
  TAV_FIXTURE_IMAGES="Z:${TAV_FIXTURE_IMAGES}")
add_dependencies(tav_tests tav tav_fixture_images)
gtest_discover_tests(tav_tests DISCOVERY_TIMEOUT 300)

# tav.exe and the Linux tav on the same images: byte-identical output to a file, the same statuses.
set(TAV_LINUX_BINARY "" CACHE FILEPATH "The Linux tav that tav.exe is compared with")
add_test(NAME windows.fixtures_list_as_on_linux
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win32/compare_with_linux.sh
          ${CMAKE_SOURCE_DIR}/tools/wine-run ${TAV_WINE_PREFIX} $<TARGET_FILE:tav>
          "${TAV_LINUX_BINARY}" ${TAV_FIXTURE_IMAGES} ${CMAKE_CURRENT_BINARY_DIR}/compare)
set_tests_properties(windows.fixtures_list_as_on_linux PROPERTIES SKIP_RETURN_CODE 77)
