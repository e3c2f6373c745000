# The core's sources may not reach a window by a relative include: the quote form searches
# the including file's own folder first, so "fenster/X.h" from a file in src/shots/ (or
# "../config/fenster/X.h") compiles even though the core's include root has no window
# header. Run before the core is compiled, on the list of its sources in QUELLEN (a file,
# one path a line); touches STEMPEL when none of them does it.
file(STRINGS ${QUELLEN} dateien)
set(fehler)
foreach(datei IN LISTS dateien)
  file(STRINGS ${datei} zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*\"(fenster/|\\.\\./)")
  foreach(zeile IN LISTS zeilen)
    string(STRIP "${zeile}" zeile)
    list(APPEND fehler "  ${datei}: ${zeile}: a window header is out of the core's reach")
  endforeach()
endforeach()
if(fehler)
  list(JOIN fehler "\n" text)
  message(FATAL_ERROR "${text}")
endif()
file(TOUCH ${STEMPEL})
