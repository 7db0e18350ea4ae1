# The texts of the Windows download, plain ASCII with CR LF as cmd's type and Notepad show them:
# the manual (doc/tav.1 with its Windows text, -rwindows=1) and the README for cmd and PowerShell
# (doc/windows/README.txt). Included by WindowsPackage.cmake and by the test that renders them.

# Sets `result` to the Windows manual as text: ASCII without overstrike or escape codes, the page's
# hyphens and bullets as - and o.
function(tav_windows_manual source_dir result)
  find_program(GROFF groff)
  if(NOT GROFF)
    message(FATAL_ERROR "groff renders the manual; install groff-base")
  endif()
  execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rwindows=1 -ww ${source_dir}/doc/tav.1
    OUTPUT_VARIABLE manual ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff could not render doc/tav.1 for Windows (${status}):\n${warnings}")
  endif()
  # Windows programs read \" as a quote, not as the end of an argument: "A:\" is A:" there.
  string(REGEX MATCH "[^ \n]*\\\\\"( |\n)[^\n]*" escaped "${manual}")
  if(escaped)
    message(FATAL_ERROR "the Windows manual ends a quoted argument with a backslash: ${escaped}")
  endif()
  set(${result} "${manual}" PARENT_SCOPE)
endfunction()

# Writes `text` to `path` with CR LF, after checking that it is ASCII: a byte beyond would show as
# some code page's glyph. `source` names it in the failure.
function(tav_write_windows_text path text source)
  string(REGEX MATCH "[^\t\n\r -~][^\n]*" foreign "${text}")
  if(foreign)
    message(FATAL_ERROR "${source} is not plain ASCII at: ${foreign}")
  endif()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${path} "${text}")
endfunction()

# The three texts of the zip into `folder`: tav.txt, README.txt, LICENSE.txt.
function(tav_write_windows_texts source_dir folder)
  tav_windows_manual(${source_dir} manual)
  tav_write_windows_text(${folder}/tav.txt "${manual}" "the manual doc/tav.1")
  foreach(pair "doc/windows/README.txt;README.txt" "LICENSE;LICENSE.txt")
    list(GET pair 0 source)
    list(GET pair 1 target)
    file(READ ${source_dir}/${source} text)
    tav_write_windows_text(${folder}/${target} "${text}" ${source})
  endforeach()
endfunction()
