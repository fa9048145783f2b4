# One case of the command-line table:
#   cmake -DPROGRAM=path -DNAME=name -DVERSION=0.2 -DCASE=help|version|unknown -P cmdline_test.cmake
# The program runs with no display (DISPLAY and WAYLAND_DISPLAY unset, Qt told
# to use X11), so a Qt program that made its application object before
# answering would abort instead.
# A home and configuration folder of the run's own, so the developer's
# settings are never read.
set(home ${CMAKE_CURRENT_BINARY_DIR}/cmdline-home-${NAME}-${CASE})
file(REMOVE_RECURSE ${home})
file(MAKE_DIRECTORY ${home}/.config)
set(args_help --help)
set(args_version --version)
set(args_unknown --no-such-option)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
          HOME=${home} XDG_CONFIG_HOME=${home}/.config ${PROGRAM} ${args_${CASE}}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 30)
file(REMOVE_RECURSE ${home})

set(problems "")
macro(problem what)
  string(APPEND problems "  ${what}\n")
endmacro()

string(FIND "${out}" "usage: ${NAME} " outusage)
string(FIND "${err}" "usage: ${NAME} " errusage)
if(CASE STREQUAL "help" OR CASE STREQUAL "version")
  if(NOT status EQUAL 0)
    problem("exit status 0, not ${status}")
  endif()
  if(NOT err STREQUAL "")
    problem("nothing on standard error")
  endif()
endif()
if(CASE STREQUAL "help")
  if(NOT outusage EQUAL 0)
    problem("the usage starts standard output")
  endif()
  string(FIND "${out}" "--version" names)
  if(names EQUAL -1)
    problem("the help names --version")
  endif()
elseif(CASE STREQUAL "version")
  if(NOT out STREQUAL "${NAME} ${VERSION}\n")
    problem("standard output is \"${NAME} ${VERSION}\"")
  endif()
elseif(CASE STREQUAL "unknown")
  if(NOT status EQUAL 2)
    problem("exit status 2, not ${status}")
  endif()
  if(NOT out STREQUAL "")
    problem("nothing on standard output")
  endif()
  string(FIND "${err}" "${NAME}: unknown option --no-such-option\n" names)
  if(NOT names EQUAL 0)
    problem("standard error starts by naming the option")
  endif()
  if(errusage LESS 1)
    problem("standard error holds the usage")
  endif()
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

if(problems)
  message(FATAL_ERROR "${NAME} ${args_${CASE}} (exit ${status}):\n${problems}"
                      "standard output:\n${out}\nstandard error:\n${err}")
endif()
