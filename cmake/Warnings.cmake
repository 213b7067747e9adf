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
endif()
