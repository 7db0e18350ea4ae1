# The Windows download: a zip of tav.exe, its README, the licence and the manual as text, the
# texts written for cmd and PowerShell in ASCII with CR LF (cmake/WindowsTexts.cmake).
#   cmake -DSOURCE_DIR=<checkout> -DBUILD_DIR=<Windows build tree> -DVERSION=<x.y.z>
#         -P cmake/WindowsPackage.cmake
foreach(name SOURCE_DIR BUILD_DIR VERSION)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "WindowsPackage: ${name} is not given")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/WindowsTexts.cmake)

set(name tav-${VERSION}-windows-x64)
set(stage ${BUILD_DIR}/package/${name})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(COPY ${BUILD_DIR}/tav.exe DESTINATION ${stage})
tav_write_windows_texts(${SOURCE_DIR} ${stage})

set(zip ${BUILD_DIR}/${name}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${name}
  WORKING_DIRECTORY ${BUILD_DIR}/package RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "WindowsPackage: the zip could not be made (${status})")
endif()
message(STATUS "${zip}")
