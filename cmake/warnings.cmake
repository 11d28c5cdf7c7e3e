# Warnings for the project's own targets only; third-party headers stay quiet.
function(hustings_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
    -Wunused -Woverloaded-virtual -Wimplicit-fallthrough)
  if(HUSTINGS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
