# The core's boundary, built: a window header is out of reach from the core's include root,
# and a core source that reaches one beside it by the quote form ("fenster/X.h", "../") is
# refused before it compiles. Each probe must fail, each with its own message.
function(probe ziel erwartet)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BAU} --target ${ziel}
    OUTPUT_VARIABLE aus ERROR_VARIABLE aus RESULT_VARIABLE rc)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${ziel} was built: the boundary is open")
  endif()
  foreach(muster IN LISTS erwartet)
    if(NOT aus MATCHES "${muster}")
      message(FATAL_ERROR "${ziel} failed without \"${muster}\":\n${aus}")
    endif()
  endforeach()
  message(STATUS "${ziel} refused")
endfunction()

probe(ruxkern_grenze_probe "config/fenster/Fenster\\.h: No such file or directory")
probe(ruxkern_grenze_probe_relativ
  "GrenzProbeRelativ\\.cpp: #include \"fenster/GrenzFenster\\.h\": a window header is out of the core's reach"
  "GrenzProbeRelativ\\.cpp: #include \"\\.\\./grenze/fenster/GrenzFenster\\.h\": a window header is out of the core's reach")
