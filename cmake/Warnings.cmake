# Compiler flags shared by every target of the project.
add_library(vantrel_flags INTERFACE)
target_compile_options(vantrel_flags INTERFACE -Wall -Wextra -Wpedantic)
if(VANTREL_WERROR)
  target_compile_options(vantrel_flags INTERFACE -Werror)
endif()
if(VANTREL_SANITIZE)
  target_compile_options(vantrel_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(vantrel_flags INTERFACE -fsanitize=address,undefined)
  # GCC leaves float-to-integer overflow out of "undefined" (clang counts it in); sizes come from data
  # through such conversions.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vantrel_flags INTERFACE -fsanitize=float-cast-overflow
                                                   -fno-sanitize-recover=float-cast-overflow)
    target_link_options(vantrel_flags INTERFACE -fsanitize=float-cast-overflow)
  endif()
endif()
if(VANTREL_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz programs add the fuzzer's own main.
  target_compile_options(vantrel_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                                                 -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/cmake/sanitizer-ignorelist.txt)
  target_link_options(vantrel_flags INTERFACE -fsanitize=address,undefined)
endif()
