# korvo_set_compile_options(<target>)
#
# The language level, warnings and arithmetic of everything in this project. None of it reaches the library's users.
# Warnings become errors through CMAKE_COMPILE_WARNING_AS_ERROR, which the presets set.
function(korvo_set_compile_options target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES
    CXX_EXTENSIONS OFF
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
  )
  if(MSVC)
    # C4251 and C4275 object to exported classes with template members and bases.
    target_compile_options(${target} PRIVATE /W4 /wd4251 /wd4275 /fp:precise /utf-8)
  else()
    # Pixels must not depend on whether the processor can fuse a multiplication with an addition.
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wfloat-conversion
      -ffp-contract=off
    )
    # GCC 12 drops a pair of double-to-float-to-double conversions when it packs them into one vector, and the rounding
    # with them. Loops are still vectorised.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-fno-tree-slp-vectorize>)
  endif()
endfunction()
