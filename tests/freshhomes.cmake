# Makes one empty home folder, with its configuration folder, for each test:
#   cmake -DHOMES=<folder> -DNAMES=<test|test|...> -P freshhomes.cmake
file(REMOVE_RECURSE ${HOMES})
string(REPLACE "|" ";" names "${NAMES}")
foreach(name IN LISTS names)
  file(MAKE_DIRECTORY ${HOMES}/${name}/.config)
endforeach()
