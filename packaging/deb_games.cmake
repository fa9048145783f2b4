# Run by CPack on the staged tree before the Debian package is made. Debian
# keeps the commands of a package in the games section in /usr/games, so the
# launchers, brimwold-sim and brimwold-check move there from /usr/bin. Both
# folders sit one level below /usr, so a launcher still finds the programs
# and the data beside it.
file(GLOB_RECURSE launchers LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/brimwold")
list(LENGTH launchers found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "not one launcher below ${CPACK_TEMPORARY_INSTALL_DIRECTORY}: ${launchers}")
endif()
get_filename_component(bindir "${launchers}" DIRECTORY)
file(RENAME "${bindir}" "${bindir}/../games")
