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
include(${CMAKE_SOURCE_DIR}/cmake/DebianDocs.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tav)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TAV_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAV_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS-style directory lister for host directories and disk images")
# The kinds of disk image tav reads are a list, one line a kind (a line that begins with a blank
# is shown as it stands): a new kind is a line of its own, or a name on the line of its family.
# The text ends in a line end, or CPack would take the blank off the last line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "tav lists directories the way a classic DOS directory command did: coloured
entry lines with size, date, time and attributes, two summary lines, filters
by attribute, date, time and size, subdirectory search and a directory tree.
Drive letters stand for host directories, shown with 8.3 names, and for disk
images, whose kind tav tells by their content and which it only ever reads:
 - FAT12, FAT16 and FAT32 volumes, bare or in a partition
 - partitioned disks, MBR or GPT
 - CD images (ISO 9660)
 - VHD disks, fixed or dynamic
 - virtual machines' disks: qcow2, VDI, VMDK and VHDX
 - ZIP archives, as drives of their own or holding disk images
")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/CompressDocs.cmake)
# The binary as Debian ships one: without its symbols (2.2 MB → under 1 MB); none are kept apart.
set(CPACK_STRIP_FILES ON)

# The dependencies come from the libraries the binary links when dpkg-shlibdeps can read them.
find_program(TAV_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TAV_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, zlib1g")
endif()

include(CPack)
