# Every translation catalog and template passes gettext's own check
# (msgfmt --check: the syntax, the header, line ends matching in msgid and
# msgstr, format strings). Run as: cmake -DPO=<po folder> -P msgfmt.cmake
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB_RECURSE catalogs ${PO}/*.po ${PO}/*.pot)
if(NOT catalogs)
  message(FATAL_ERROR "no catalogs below ${PO}")
endif()
set(failed 0)
foreach(catalog ${catalogs})
  execute_process(COMMAND ${MSGFMT} --check -o /dev/null ${catalog} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${catalog}:\n${errors}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "some catalogs fail msgfmt --check")
endif()
