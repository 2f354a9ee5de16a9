# Writes the dynamic list of a program that loads the modules: every dynamic symbol the
# modules name, defined or not. The linker exports those of them the program defines, so a
# module takes the program's code and its one copy of each shared object (a template's static,
# a function's local static) from the program, as when the program exported all its symbols.
#
#     cmake -DNM=nm -DAUS=exporte.list -DMODULE="a.so;b.so" -P ModulExporte.cmake
set(namen)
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
