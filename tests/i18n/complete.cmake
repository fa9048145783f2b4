# The English edition is whole: brimwold-check --language en finds no
# problem and no warning in the staged data (no text without a translation,
# no fuzzy or stale entry, no placeholder that differs).
#   cmake -DCHECK=brimwold-check -DDATA=build/data -DLANGUAGE=en -P complete.cmake
execute_process(COMMAND ${CHECK} --language ${LANGUAGE} ${DATA} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR output MATCHES "warning:" OR errors)
  string(SUBSTRING "${output}" 0 4000 shown)
  message(FATAL_ERROR "the ${LANGUAGE} catalogs are not whole (exit ${status}):\n${shown}${errors}")
endif()
