# The texts of the Windows download made from the sources as the package makes them: the manual
# renders for Windows without a warning, every text is plain ASCII, and no example quotes an
# argument the way Windows misreads.
#   cmake -DSOURCE_DIR=<checkout> -DOUTPUT=<scratch folder> -P windows_texts_check.cmake
find_program(GROFF groff)
if(NOT GROFF)
  message("SKIPPED: groff is not installed, so the Windows manual was not rendered")
  return()
endif()
include(${SOURCE_DIR}/cmake/WindowsTexts.cmake)
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
tav_write_windows_texts(${SOURCE_DIR} ${OUTPUT})
message("tav.txt, README.txt and LICENSE.txt written to ${OUTPUT}")
