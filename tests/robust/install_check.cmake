#Installs the build tree into a scratch prefix and checks what lands there:
#cmake - DBUILD_DIR = < build tree> - DPREFIX = < scratch prefix> - DVERSION = \
                                                    < x.y.z> - P install_check.cmake
foreach (name BUILD_DIR PREFIX VERSION)
  if (NOT DEFINED ${name})
message(FATAL_ERROR "install_check: ${name} is not given") endif() endforeach()

    file(REMOVE_RECURSE ${PREFIX})
#A DESTDIR from the caller's environment would put the files elsewhere.
        unset(ENV{DESTDIR}) execute_process(
            COMMAND $ { CMAKE_COMMAND } --install $ {
              BUILD_DIR
            } --prefix ${PREFIX} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE
                err) if (NOT status EQUAL 0)
            message(FATAL_ERROR "cmake --install failed (${status}):\n${out}${err}") endif()

                set(binary ${PREFIX} / bin / tav) set(page ${PREFIX} / share / man / man1 /
                                                      tav .1) foreach (path ${binary} ${
                    page}) if (NOT EXISTS ${path}) message(FATAL_ERROR
                                                           "not installed: ${path}\n${out}") endif()
                    endforeach() execute_process(COMMAND $ {
                      binary
                    } --version RESULT_VARIABLE status OUTPUT_VARIABLE out) if (NOT status EQUAL 0)
                        message(FATAL_ERROR "${binary} --version ended with ${status}") endif()

                            file(READ ${page} text) if (NOT text MATCHES "\"tav ${VERSION}\"")
                                message(FATAL_ERROR
                                        "the installed page does not name version ${VERSION}")
                                    endif()

                                        find_program(GROFF groff) find_program(MAN man) if (GROFF)
                                            set(render ${GROFF} - man - Tutf8 - ww -
                                                z ${page}) elseif(MAN) set(render $ {
                                              MAN
                                            } --warnings - l ${page}) else()
                                                message(
                                                    "SKIPPED: neither groff nor man is installed, "
                                                    "so the page was not rendered") return ()
                                                    endif() execute_process(
                                                        COMMAND ${render} RESULT_VARIABLE status
                                                            OUTPUT_QUIET ERROR_VARIABLE
                                                                err) if (NOT status EQUAL 0 OR NOT
                                                                             err STREQUAL "")
                                                        message(FATAL_ERROR
                                                                "${render} (${status}):\n${err}")
                                                            endif() message(
                                                                "installed ${binary} and ${page}; "
                                                                "the page renders without warnings")
