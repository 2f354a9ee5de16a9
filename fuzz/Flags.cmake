# Everything in the fuzz configuration is instrumented: the parsers live in
# norvana_core, and libFuzzer needs its coverage to find new paths.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "NORVANA_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++, or use fuzz/run")
endif()
# clang 14 cannot emit coroutines with both coverage and the function-type check
# ("Cannot represent a difference across sections"): that one check stays off.
set(NORVANA_FUZZ_SANITIZER -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined)
add_compile_options(-fsanitize=fuzzer-no-link ${NORVANA_FUZZ_SANITIZER} -fno-omit-frame-pointer)
add_link_options(${NORVANA_FUZZ_SANITIZER})
