# Installed files and the Debian package built from them.
include(GNUInstallDirs)

# The page names its version itself, so that "man ./doc/tav.1" in a checkout shows it; it must be
# the project's.
file(STRINGS ${CMAKE_SOURCE_DIR}/doc/tav.1 TAV_MANUAL_TITLE REGEX "^\\.TH ")
if(NOT TAV_MANUAL_TITLE MATCHES "\"tav ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "doc/tav.1 does not name version ${PROJECT_VERSION}: ${TAV_MANUAL_TITLE}")
endif()
install(TARGETS tav RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/doc/tav.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(TAV_PACKAGE_MAINTAINER "tav developers <tav@localhost>"
  CACHE STRING "Maintainer field of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tav)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TAV_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAV_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "DOS-style directory lister for host directories and FAT images")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "tav lists directories the way a classic DOS directory command did: coloured
entry lines with size, date, time and attributes, two summary lines, filters
by attribute, date, time and size, subdirectory search and a directory tree.
Drive letters stand for host directories (shown with 8.3 names) and for
FAT12, FAT16 and FAT32 disk images, which it only ever reads.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/CompressManual.cmake)

# The dependencies come from the libraries the binary links when dpkg-shlibdeps can read them.
find_program(TAV_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TAV_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, zlib1g")
endif()

include(CPack)
