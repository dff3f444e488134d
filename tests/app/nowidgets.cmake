# Fails when the binary BINARY needs Qt Widgets, directly (its NEEDED entries)
# or through another library (what the loader resolves). Run by CTest:
#   cmake -DBINARY=path -DREADELF=path -P nowidgets.cmake
execute_process(COMMAND ${READELF} -d ${BINARY} OUTPUT_VARIABLE needed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${BINARY}")
endif()
# A check that sees no libraries at all would pass for the wrong reason.
if(NOT needed MATCHES "libQt6Core\\.so" OR NOT needed MATCHES "libQt6Gui\\.so")
  message(FATAL_ERROR "no Qt6Core/Qt6Gui among the NEEDED entries of ${BINARY}:\n${needed}")
endif()
if(needed MATCHES "libQt6Widgets")
  message(FATAL_ERROR "${BINARY} links Qt6Widgets directly:\n${needed}")
endif()
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE resolved RESULT_VARIABLE rc)
if(rc EQUAL 0 AND resolved MATCHES "libQt6Widgets")
  message(FATAL_ERROR "${BINARY} loads Qt6Widgets through another library:\n${resolved}")
endif()
message(STATUS "${BINARY} needs no Qt Widgets")
