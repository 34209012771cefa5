# lv2info must find the built bundle by its URI and report the plug-in's name
# and its one preset's label.
set(ENV{LV2_PATH} "${LV2_FOLDER}")
execute_process(COMMAND "${LV2INFO}" "${URI}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}${err}")

if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lv2info failed (${rc})")
endif()
if(NOT out MATCHES "(^|\n)${URI}\n")
    message(FATAL_ERROR "lv2info does not list ${URI}")
endif()
if(NOT out MATCHES "\n[ \t]*Name:[ \t]*Vantrel\n")
    message(FATAL_ERROR "lv2info does not name the plug-in Vantrel")
endif()
if(NOT out MATCHES "\n[ \t]*Presets:[ \t]*\n[ \t]+Default\n")
    message(FATAL_ERROR "lv2info does not list the preset Default")
endif()
if(NOT URI MATCHES "^https://")
    message(FATAL_ERROR "the plug-in URI is not an https:// URI")
endif()
