# Runs at install time, after the data files are in place: makes the empty
# save slot folders the staged data has, and writes data.stamp, a digest of
# every installed data file's name and contents. The launcher refreshes a
# player's copy whenever this stamp differs from the one the copy was made
# from.
set(root "${BRIM_PKGDATADIR}")
if(NOT IS_ABSOLUTE "${root}")
  set(root "${CMAKE_INSTALL_PREFIX}/${root}")
endif()
set(listed "${root}/data.stamp")
set(root "$ENV{DESTDIR}${root}")

file(GLOB slots LIST_DIRECTORIES true RELATIVE "${BRIM_STAGED}/save" "${BRIM_STAGED}/save/save*")
foreach(slot ${slots})
  if(slot MATCHES "^save[0-9]+$" AND IS_DIRECTORY "${BRIM_STAGED}/save/${slot}")
    file(MAKE_DIRECTORY "${root}/data/save/${slot}")
  endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}/data" "${root}/data/*")
list(SORT files)
set(digest "")
foreach(name ${files})
  file(SHA256 "${root}/data/${name}" sum)
  string(APPEND digest "${sum}  ${name}\n")
endforeach()
string(SHA256 stamp "${digest}")
message(STATUS "Data stamp: ${root}/data.stamp")
file(WRITE "${root}/data.stamp" "${stamp}\n")
# Listed with the installed files, so removing what the install listed
# removes the stamp too.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${listed}")
