# Collects the sources of a folder tree, leaving out the other operating system's files.
function(norvana_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND result ${found})
  endforeach()
  if(WIN32)
    list(FILTER result EXCLUDE REGEX "_linux\\.(cpp|h)$")
  else()
    list(FILTER result EXCLUDE REGEX "_windows\\.(cpp|h)$")
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(norvana_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  endif()
  if(NORVANA_WERROR)
    target_compile_options(${target} PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
    # GCC 12 guesses at uninitialised values only when it optimises, and guesses wrong after a
    # test of a std::optional: there a warning, not a failed build.
    target_compile_options(${target} PRIVATE
      $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-error=maybe-uninitialized>)
  endif()
endfunction()

# Development and test builds link the libraries as shared objects, so that each test
# executable carries only its own code; a release links them statically into the program,
# and so do the optimised builds the benchmarks measure (the dynamic linker's symbol
# lookups would be a tenth of the start-up).
if(WIN32 OR CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel|RelWithDebInfo)$")
  set(_norvana_shared_default OFF)
else()
  set(_norvana_shared_default ON)
endif()
option(NORVANA_SHARED_LIBS "Link the project's libraries as shared objects" ${_norvana_shared_default})
if(NORVANA_SHARED_LIBS)
  # A change inside a library relinks that library only, not every test that loads it.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()
option(NORVANA_WERROR "Treat compiler warnings as errors (CI builds)" OFF)
set(NORVANA_TEST_DEBUG "-g1" CACHE STRING
    "Debug information of tests and test support (line tables are enough for a failing test's stack)")

function(norvana_library name)
  if(NORVANA_SHARED_LIBS)
    add_library(${name} SHARED ${ARGN})
    # No <name>_EXPORTS define: nothing reads it, and it would keep the shared precompiled header from fitting.
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  else()
    add_library(${name} STATIC ${ARGN})
  endif()
endfunction()

# Test code: the product's warnings, less debug information.
function(norvana_test_flags target)
  norvana_warnings(${target})
  if(NOT MSVC AND CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$" AND NOT NORVANA_TEST_DEBUG STREQUAL "")
    target_compile_options(${target} PRIVATE ${NORVANA_TEST_DEBUG})
  endif()
endfunction()

# clang 14 cannot compile qpdf 11's JSON.hh as C++20 (a vector of a type not yet complete where
# C++20 makes its destructor constexpr): the few sources that include qpdf's headers, and need
# nothing newer, compile as C++17 there, alone and without the shared precompiled header. Before
# norvana_unity of their target.
function(norvana_qpdf_quellen)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -std=c++17 SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Unity build: a library's sources compiled in batches, which parse the shared headers and
# instantiate the shared templates once per batch instead of once per file. A batch holds
# files of one folder only, in name order: a new file moves the batches of its own folder
# only, file-local names need to differ within a folder only, and compile times can be
# told apart per folder.
# A file that cannot share a batch: SKIP_UNITY_BUILD_INCLUSION with the reason beside it.
# Files with their own defines, options or include folders are compiled alone anyway.
option(NORVANA_UNITY "Compile the libraries' sources in batches (unity build)" ON)
# Sixteen: two batches of eight compiled as one unit cost about a tenth less, and a change to one
# file still recompiles a single batch.
set(NORVANA_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")

# Sources that read the build settings (the generated settings headers, or the development trust
# through a header) differ between the test build and the release build. In batches of their own,
# every other batch is the same text with the same flags in both, and the compiler cache hands the
# release build the test build's objects. Sets out to a regular expression that matches their
# #include lines.
function(_norvana_einstellungs_muster out)
  get_property(muster GLOBAL PROPERTY NORVANA_EINSTELLUNGS_MUSTER)
  if(muster)
    set(${out} "${muster}" PARENT_SCOPE)
    return()
  endif()
  file(GLOB_RECURSE koepfe ${PROJECT_SOURCE_DIR}/src/*.h)
  set(namen BuildSettings KartenEinstellungen ServerEinstellungen)
  foreach(kopf IN LISTS koepfe)
    file(STRINGS ${kopf} treffer REGEX "NORVANA_DEV_TRUST")
    if(treffer)
      get_filename_component(name ${kopf} NAME_WE)
      list(APPEND namen ${name})
    endif()
  endforeach()
  # And every header that includes one of them, until none is added.
  set(neu ON)
  while(neu)
    set(neu OFF)
    list(JOIN namen "|" alle)
    set(muster "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?(${alle})\\.h[\">]")
    foreach(kopf IN LISTS koepfe)
      get_filename_component(name ${kopf} NAME_WE)
      if(name IN_LIST namen)
        continue()
      endif()
      file(STRINGS ${kopf} treffer REGEX "${muster}")
      if(treffer)
        list(APPEND namen ${name})
        set(neu ON)
      endif()
    endforeach()
  endwhile()
  set_property(GLOBAL PROPERTY NORVANA_EINSTELLUNGS_MUSTER "${muster}")
  set(${out} "${muster}" PARENT_SCOPE)
endfunction()

# One unit of the target that includes the given sources, each after the code in `davor`, by
# their path relative to the unit: its text is then the same in every clone whose build folder
# lies where this one does, and the compiler cache hands one clone's objects to the next (CMake's
# own unity files name each source by its absolute path, so a new clone missed every batch). The
# sources stay in the target, header-only, for AUTOMOC and the IDE.
function(norvana_einheit target name davor)
  get_target_property(bin ${target} BINARY_DIR)
  set(einheit ${bin}/${target}_einheiten/${name}.cxx)
  get_filename_component(ordner ${einheit} DIRECTORY)
  set(text "// Generated by norvana_einheit (cmake/NorvanaHelpers.cmake); do not edit.\n")
  foreach(src IN LISTS ARGN)
    file(RELATIVE_PATH rel ${ordner} ${src})
    string(APPEND text "${davor}#include \"${rel}\"\n")
  endforeach()
  # Written only when it changes, so that a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT ${einheit} CONTENT "${text}" @ONLY)
  target_sources(${target} PRIVATE ${einheit})
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()

function(norvana_unity target)
  if(NOT NORVANA_UNITY)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files)
  foreach(src IN LISTS srcs)
    if(src MATCHES "\\.cpp$")
      get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${dir})
      list(APPEND files ${abs})
    endif()
  endforeach()
  list(SORT files)
  _norvana_einstellungs_muster(einstellungen)
  foreach(abs IN LISTS files)
    # Those compiled alone take no place in a batch.
    set(alone OFF)
    foreach(prop SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_property(value SOURCE ${abs} PROPERTY ${prop})
      if(value)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      continue()
    endif()
    file(RELATIVE_PATH rel ${dir} ${abs})
    if(rel MATCHES "^\\.\\./")
      # Generated or borrowed: by the folder it comes from.
      get_filename_component(key ${abs} DIRECTORY)
      get_filename_component(key ${key} NAME)
    elseif(rel MATCHES "^(.+)/[^/]+$")
      string(REPLACE "/" "_" key ${CMAKE_MATCH_1})
    else()
      set(key top)
    endif()
    # (A generated source does not exist yet at the first configure: never one of them.)
    set(liest_einstellungen)
    if(EXISTS ${abs})
      file(STRINGS ${abs} liest_einstellungen REGEX "${einstellungen}")
    endif()
    if(liest_einstellungen)
      set(key ${key}_einstellungen)
    endif()
    if(NOT DEFINED _n_${key})
      set(_n_${key} 0)
    endif()
    math(EXPR batch "${_n_${key}} / ${NORVANA_UNITY_BATCH}")
    math(EXPR _n_${key} "${_n_${key}} + 1")
    set(gruppe ${key}_${batch})
    if(NOT DEFINED _g_${gruppe})
      list(APPEND gruppen ${gruppe})
    endif()
    list(APPEND _g_${gruppe} ${abs})
  endforeach()
  foreach(gruppe IN LISTS gruppen)
    norvana_einheit(${target} unity_${gruppe} "" ${_g_${gruppe}})
  endforeach()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes every file of a batch but the batch itself for a header, and a header's class with a
    # member of a file-local type is worth a warning; in a source file it is not.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The program a test source is compiled into (tests/CMakeLists.txt puts several into one), or
# nothing when there is no such test: for the libraries that only that test needs.
function(norvana_test_programm out name)
  get_property(programm GLOBAL PROPERTY NORVANA_TEST_PROGRAMM_${name})
  set(${out} ${programm} PARENT_SCOPE)
endfunction()

# Qt Test puts QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR (the target's build and source
# folders, as absolute paths) into the flags of everything that links it: the test support, the
# stand-in and every test would then compile anew in each build folder and each clone, because
# the compiler cache cannot make a path inside a definition relative. Nothing here looks for test
# data with QFINDTESTDATA, so both name the folder a test runs in.
#
# moc, on Unix, runs through a wrapper that passes it the project's own include paths only
# and, instead of the Qt headers, the macros they define (moc-qt-makros.h, made here from
# the compiler's own list): moc preprocesses every header it can find, and the Qt headers
# behind each QObject cost it about 0.4 s per file, 0.05 s with their macros alone (over 900
# files, about 6 CPU-minutes of a clean build). Its output compared file by file: the same
# code, less only the extra includes some Qt headers ask for their own properties' types.
function(norvana_ziele_nachbereiten dir)
  if(TARGET Qt6::Test)
    get_target_property(defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
    list(FILTER defs EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
    list(APPEND defs "QT_TESTCASE_BUILDDIR=\".\"" "QT_TESTCASE_SOURCEDIR=\".\"")
    set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${defs}")
  endif()
  if(UNIX AND NOT APPLE AND TARGET Qt6::moc)
    get_target_property(NORVANA_MOC Qt6::moc IMPORTED_LOCATION)
    if(NOT NORVANA_MOC)
      get_target_property(NORVANA_MOC Qt6::moc LOCATION)
    endif()
    set(pfade)
    set(koepfe)
    foreach(modul Core Gui Widgets Network WebSockets Svg Test Concurrent Pdf PdfWidgets DBus Multimedia)
      if(TARGET Qt6::${modul})
        get_target_property(p Qt6::${modul} INTERFACE_INCLUDE_DIRECTORIES)
        list(APPEND pfade ${p})
        string(APPEND koepfe "#include <Qt${modul}>\n")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES pfade)
    list(TRANSFORM pfade PREPEND -I)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/moc-qt-makros.cpp CONTENT "${koepfe}")
    # The compiler's own macros come along; moc's list of them (moc_predefs.h) says the same.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fPIC -dM -E ${pfade} ${CMAKE_BINARY_DIR}/moc-qt-makros.cpp
                    OUTPUT_FILE ${CMAKE_BINARY_DIR}/moc-qt-makros.neu RESULT_VARIABLE ergebnis ERROR_QUIET)
    if(ergebnis EQUAL 0)
      # Written only when it changed: moc runs again for every file that saw it.
      configure_file(${CMAKE_BINARY_DIR}/moc-qt-makros.neu ${CMAKE_BINARY_DIR}/moc-qt-makros.h COPYONLY)
      configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-eigene-pfade.in ${CMAKE_BINARY_DIR}/moc-eigene-pfade @ONLY
                     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                      WORLD_EXECUTE)
      set(moc ${CMAKE_BINARY_DIR}/moc-eigene-pfade)
    endif()
    file(REMOVE ${CMAKE_BINARY_DIR}/moc-qt-makros.neu)
  endif()
  norvana_ziele_nachbereiten_in(${dir} "${moc}")
endfunction()

function(norvana_ziele_nachbereiten_in dir moc)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "UTILITY" AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc AND moc)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${moc})
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    norvana_ziele_nachbereiten_in(${sub} "${moc}")
  endforeach()
endfunction()

# The program with the libraries inside (optimised builds) is a position-independent
# executable with about 100,000 relative relocations: 2.5 MB that the dynamic linker
# reads at every start and that stay resident. Packed (DT_RELR) they are 14 KB; lld 14
# cannot write them with the version tag glibc asks for, GNU ld 2.38 and later can.
if(UNIX AND NOT APPLE AND NOT NORVANA_SHARED_LIBS)
  include(CheckCXXSourceRuns)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=bfd LINKER:-z,pack-relative-relocs)
  check_cxx_source_runs("static const char* t[] = {\"a\"};\nint main() { return t[0][0] == 'a' ? 0 : 1; }"
                        NORVANA_HAVE_RELR)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()
function(norvana_program_link target)
  if(NORVANA_HAVE_RELR)
    # After the directory's -fuse-ld=lld: the last one counts.
    target_link_options(${target} PRIVATE -fuse-ld=bfd LINKER:-z,pack-relative-relocs)
  endif()
endfunction()

# A program that loads the modules exports what they take from it, not all its symbols: the
# dynamic linker then relocates and keeps resident a table of thousands instead of 83,000, and
# error reports name the other functions from the program's own symbol table (utils/Stapel_linux).
# With ZIEHEN (a test, which holds only part of the libraries) the program also links whatever
# of the libraries the modules take, so that they load in it as in the whole program.
function(norvana_modul_exporte target)
  if(NOT TARGET norvana_medien)
    return()
  endif()
  set(liste ${PROJECT_BINARY_DIR}/generated/modul-exporte.list)
  set(ziehen ${PROJECT_BINARY_DIR}/generated/modul-ziehen.ld)
  if(NOT TARGET norvana_modul_exporte)
    add_custom_command(OUTPUT ${liste} ${ziehen}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DAUS=${liste} -DZIEHEN=${ziehen}
              "-DMODULE=$<TARGET_FILE:norvana_medien>$<SEMICOLON>$<TARGET_FILE:norvana_qpdf>$<SEMICOLON>$<TARGET_FILE:norvana_pdf>"
              -P ${PROJECT_SOURCE_DIR}/cmake/ModulExporte.cmake
      DEPENDS norvana_medien norvana_qpdf norvana_pdf ${PROJECT_SOURCE_DIR}/cmake/ModulExporte.cmake
      COMMENT "The program's symbols the modules take" VERBATIM)
    add_custom_target(norvana_modul_exporte DEPENDS ${liste} ${ziehen})
  endif()
  add_dependencies(${target} norvana_modul_exporte)
  target_link_options(${target} PRIVATE LINKER:--dynamic-list=${liste})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${liste})
  if("ZIEHEN" IN_LIST ARGN)
    # An input script of EXTERN lines only, before the libraries: it adds to the default script.
    target_link_options(${target} PRIVATE ${ziehen})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ziehen})
  endif()
endfunction()
