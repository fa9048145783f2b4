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

# The same files make the same package: every file and folder gets the mode
# a package wants whatever the builder's umask was (programs and folders
# 0755, the rest 0644), and, when SOURCE_DATE_EPOCH is set, that time, so
# the archive does not record when or by whom it was built.
execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
