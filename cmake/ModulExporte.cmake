# Writes the dynamic list of a program that loads the modules: every dynamic symbol the
# modules name, defined or not. The linker exports those of them the program defines, so a
# module takes the program's code and its one copy of each shared object (a template's static,
# a function's local static) from the program, as when the program exported all its symbols.
#
# With -DZIEHEN=ziehen.ld also a linker script that names each of the project's symbols a module
# takes from the program (EXTERN): a program that holds only part of the libraries (a test)
# then links the code the module needs, as the whole program does.
#
#     cmake -DNM=nm -DAUS=exporte.list [-DZIEHEN=ziehen.ld] -DMODULE="a.so;b.so" -P ModulExporte.cmake
set(namen)
set(offen)
foreach(modul IN LISTS MODULE)
  execute_process(COMMAND ${NM} -D --format=posix ${modul} OUTPUT_VARIABLE ausgabe RESULT_VARIABLE ergebnis)
  if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${modul}")
  endif()
  string(REPLACE "\n" ";" zeilen "${ausgabe}")
  foreach(zeile IN LISTS zeilen)
    # "name type [value size]"; a versioned reference ("name@GLIBC_2.2.5") is a library's.
    if(zeile MATCHES "^([^ @]+) [A-Za-z]")
      list(APPEND namen ${CMAKE_MATCH_1})
    endif()
    # Undefined in the module and of our namespace: the program's code.
    if(zeile MATCHES "^([^ @]*7norvana[^ @]*) U")
      list(APPEND offen ${CMAKE_MATCH_1})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES namen)
list(SORT namen)
set(text "{\n")
foreach(n IN LISTS namen)
  # Quoted: taken as it stands, not as a pattern.
  string(APPEND text "  \"${n}\";\n")
endforeach()
string(APPEND text "};\n")
# Written only when it changed: the program links again only then.
file(WRITE ${AUS}.neu "${text}")
file(COPY_FILE ${AUS}.neu ${AUS} ONLY_IF_DIFFERENT)
file(REMOVE ${AUS}.neu)

if(ZIEHEN)
  list(REMOVE_DUPLICATES offen)
  list(SORT offen)
  set(text "")
  foreach(n IN LISTS offen)
    string(APPEND text "EXTERN(${n})\n")
  endforeach()
  file(WRITE ${ZIEHEN}.neu "${text}")
  file(COPY_FILE ${ZIEHEN}.neu ${ZIEHEN} ONLY_IF_DIFFERENT)
  file(REMOVE ${ZIEHEN}.neu)
endif()
