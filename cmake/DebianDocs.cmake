# The package's /usr/share/doc/tav: the copyright file in Debian's machine-readable form, its
# licence text the project's LICENSE, and the changelog Debian requires of a native package.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE TAV_LICENSE_LINES)
list(FILTER TAV_LICENSE_LINES INCLUDE REGEX "^Copyright ")
if(NOT TAV_LICENSE_LINES MATCHES "^Copyright \\(c\\) (.+)$")
  message(FATAL_ERROR "LICENSE names no copyright holder")
endif()
set(TAV_COPYRIGHT_HOLDER ${CMAKE_MATCH_1})
# The licence's own text, after its copyright line: each line indented by one blank, an empty one
# written " .", as the copyright format has it.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE TAV_LICENSE)
string(REGEX REPLACE "^.*Copyright [^\n]*\n\n" "" TAV_LICENSE "${TAV_LICENSE}")
string(STRIP "${TAV_LICENSE}" TAV_LICENSE)
string(REPLACE "\n\n" "\n.\n" TAV_LICENSE "${TAV_LICENSE}")
string(REPLACE "\n" "\n " TAV_LICENSE " ${TAV_LICENSE}")
file(WRITE ${CMAKE_BINARY_DIR}/debian/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: tav

Files: *
Copyright: ${TAV_COPYRIGHT_HOLDER}
License: Expat
${TAV_LICENSE}
")
# The date of the entry is the build's, or SOURCE_DATE_EPOCH's where it is set.
string(TIMESTAMP TAV_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_BINARY_DIR}/debian/changelog
  "tav (${PROJECT_VERSION}) unstable; urgency=medium

  * Version ${PROJECT_VERSION}, packaged from the source.

 -- ${TAV_PACKAGE_MAINTAINER}  ${TAV_PACKAGE_DATE}
")
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
