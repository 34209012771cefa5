# The built plug-in binary must export its format's entry points and nothing
# else: lv2lint counts any extra symbol, and a stray one can clash with
# another plug-in's copy of the same code in the host's process.
#   -DNM=... -DBINARY=... -DENTRY_POINTS=name,name,...
execute_process(COMMAND "${NM}" -D --defined-only "${BINARY}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)

if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${BINARY} (${rc}): ${err}")
endif()

# Lines are "address type name"; the entry points must be code (T).
string(REGEX MATCHALL "[^\n]+" lines "${out}")
set(exported)
set(not_code)
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-f]* ([A-Za-z]) (.+)$")
        list(APPEND exported "${CMAKE_MATCH_2}")
        if(NOT CMAKE_MATCH_1 STREQUAL "T")
            list(APPEND not_code "${line}")
        endif()
    endif()
endforeach()

string(REPLACE "," ";" expected "${ENTRY_POINTS}")
list(SORT exported)
list(SORT expected)

if(NOT exported STREQUAL expected)
    set(extra ${exported})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    list(REMOVE_ITEM missing ${exported})
    list(LENGTH extra extra_count)
    string(REPLACE ";" "\n  " extra "${extra}")
    string(REPLACE ";" " " missing "${missing}")
    message(FATAL_ERROR "${BINARY} should export exactly ${ENTRY_POINTS}\n"
        "missing: ${missing}\n"
        "${extra_count} others:\n  ${extra}")
endif()
if(not_code)
    string(REPLACE ";" "\n  " not_code "${not_code}")
    message(FATAL_ERROR "${BINARY} exports entry points that are not code:\n  ${not_code}")
endif()
message("${BINARY} exports only: ${ENTRY_POINTS}")
