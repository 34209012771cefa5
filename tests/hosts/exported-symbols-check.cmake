# The built plug-in binary must export no symbol of the binary data
# (VantrelResources::...): lv2lint counts any beyond the entry points.
execute_process(COMMAND "${NM}" -D --defined-only -C "${BINARY}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)

if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${BINARY} (${rc}): ${err}")
endif()
if(NOT out MATCHES "(^|\n)[0-9a-f]+ T ${ENTRY_POINT}(\n|$)")
    message(FATAL_ERROR "${BINARY} does not export ${ENTRY_POINT}:\n${out}")
endif()

string(REGEX MATCHALL "[^\n]*VantrelResources::[^\n]*" leaked "${out}")
if(leaked)
    string(REPLACE ";" "\n" leaked "${leaked}")
    message(FATAL_ERROR "${BINARY} exports binary-data symbols:\n${leaked}")
endif()
