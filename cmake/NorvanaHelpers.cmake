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
