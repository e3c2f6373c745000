# The lane core's test program must not need Qt Widgets (nor the multimedia widgets): its
# dynamic section lists every library it loads.
execute_process(COMMAND readelf -d ${PROGRAMM} OUTPUT_VARIABLE abschnitt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${PROGRAMM}")
endif()
string(REGEX MATCHALL "\\[lib[^]]*\\]" bibliotheken "${abschnitt}")
foreach(b IN LISTS bibliotheken)
  if(b MATCHES "Widgets")
    message(FATAL_ERROR "${PROGRAMM} needs ${b}")
  endif()
endforeach()
list(LENGTH bibliotheken n)
message(STATUS "${PROGRAMM}: ${n} libraries, none of them Qt Widgets")
