# Debian's hardening for what is installed: checked string and memory functions, stack
# protection, and relocations made read-only before the program runs. Fuzz builds keep the
# sanitizers' own instrumentation instead.
function(leddot_harden target)
  if(LEDDOT_FUZZ)
    return()
  endif()
  # _FORTIFY_SOURCE works only with optimisation; a Debug build would warn in every file.
  target_compile_options(${target} PRIVATE -fstack-protector-strong
                         $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now)
  endif()
endfunction()
