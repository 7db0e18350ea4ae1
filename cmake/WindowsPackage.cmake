# The Windows download: a zip of tav.exe, the README, the licence and the manual as text, each text
# with Windows line ends.
#   cmake -DSOURCE_DIR=<checkout> -DBUILD_DIR=<Windows build tree> -DVERSION=<x.y.z>
#         -P cmake/WindowsPackage.cmake
foreach(name SOURCE_DIR BUILD_DIR VERSION)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "WindowsPackage: ${name} is not given")
  endif()
endforeach()

set(name tav-${VERSION}-windows-x64)
set(stage ${BUILD_DIR}/package/${name})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(COPY ${BUILD_DIR}/tav.exe DESTINATION ${stage})

# Plain text: no overstrike and no escape codes, so that Notepad shows it as it reads.
find_program(GROFF groff)
if(NOT GROFF)
  message(FATAL_ERROR "WindowsPackage: groff renders the manual; install groff-base")
endif()
execute_process(COMMAND ${GROFF} -man -Tutf8 -P-cbou ${SOURCE_DIR}/doc/tav.1
  OUTPUT_VARIABLE manual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "WindowsPackage: groff could not render doc/tav.1 (${status})")
endif()

function(write_windows_text path text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${path} "${text}")
endfunction()
write_windows_text(${stage}/tav.txt "${manual}")
foreach(pair "README.md;README.txt" "LICENSE;LICENSE.txt")
  list(GET pair 0 source)
  list(GET pair 1 target)
  file(READ ${SOURCE_DIR}/${source} text)
  write_windows_text(${stage}/${target} "${text}")
endforeach()

set(zip ${BUILD_DIR}/${name}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${name}
  WORKING_DIRECTORY ${BUILD_DIR}/package RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "WindowsPackage: the zip could not be made (${status})")
endif()
message(STATUS "${zip}")
