# Writes a manual page from a program's own --help and --version, so the page
# and the help can never say different things:
#   cmake -DPROGRAM=path -DNAME=brimwold-sim -DSECTION=1 -DSUMMARY="..." -DOUT=file.gz
#         [-DSHOWN=TheBrimwold] -P manpage.cmake
# SHOWN is the name the help uses when the page is for a launcher of another
# name (the launcher passes its arguments on, so the usage is the same).
# The page is gzipped with the most compression and no time stamp.
foreach(var PROGRAM NAME SECTION SUMMARY OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "manpage.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help exited with ${status}")
endif()
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE status
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --version exited with ${status}")
endif()
if(DEFINED SHOWN)
  string(REPLACE "${SHOWN}" "${NAME}" help "${help}")
  string(REPLACE "${SHOWN}" "${NAME}" version "${version}")
endif()

# roff: a backslash is written \e, a minus \-, and a line that starts with a
# dot or an apostrophe gets \& in front, so no text becomes a request.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  # (string(REGEX REPLACE) tries "^" again after every match, so lines are
  # found by the line break before them.)
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The usage lines (the first, and those that go on under it indented) are the
# synopsis; the rest of the help is the description.
string(REGEX MATCH "^usage: [^\n]*\n(       [^\n]*\n)*" synopsis "${help}")
string(LENGTH "${synopsis}" length)
string(SUBSTRING "${help}" ${length} -1 description)
string(REGEX REPLACE "\n(usage: |       )" "\n" synopsis "\n${synopsis}")
string(SUBSTRING "${synopsis}" 1 -1 synopsis)
roff(synopsis "${synopsis}")
roff(description "${description}")
roff(summary "${SUMMARY}")
string(TOUPPER "${NAME}" title)
roff(title "${title}")
roff(source "${version}")
roff(name "${NAME}")

set(page ".TH ${title} ${SECTION} \"\" \"${source}\"
.SH NAME
${name} \\- ${summary}
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
.nf
${description}.fi
")
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
string(REGEX REPLACE "\\.gz$" "" plain "${OUT}")
file(WRITE "${plain}" "${page}")
execute_process(COMMAND gzip -9 -n -c INPUT_FILE "${plain}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip of ${plain} failed")
endif()
