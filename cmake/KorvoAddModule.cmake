# korvo_add_module(<name> SOURCES <source>... [VERSION <major>.<minor>] [MODULE_TYPE <hex>])
#
# Builds the driver module <name>.kdi, as the target <name>, with the version information that the loader reads before
# it runs any of the module's code: a version resource on Windows, an ELF note on Linux. Mark the entry routines with
# KORVO_MODULE_ENTRY; everything else is hidden.
#
#   VERSION      The product version. The default, 12.0, is the one that the loader accepts.
#   MODULE_TYPE  Up to eight hexadecimal digits. With the top bit set (80000000) the module is never unloaded.
function(korvo_add_module name)
  cmake_parse_arguments(PARSE_ARGV 1 module "" "VERSION;MODULE_TYPE" "SOURCES")
  if(module_UNPARSED_ARGUMENTS OR NOT module_SOURCES)
    message(FATAL_ERROR "usage: korvo_add_module(<name> SOURCES <source>... [VERSION <x.y>] [MODULE_TYPE <hex>])")
  endif()

  string(LENGTH "${module_MODULE_TYPE}" type_length)
  if(type_length GREATER 8 OR NOT "${module_MODULE_TYPE}" MATCHES "^[0-9A-Fa-f]*$")
    message(FATAL_ERROR "korvo_add_module: MODULE_TYPE takes up to eight hexadecimal digits")
  endif()

  if(NOT DEFINED module_VERSION)
    set(module_VERSION 12.0)
  endif()
  if(NOT module_VERSION MATCHES "^([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "korvo_add_module: VERSION takes <major>.<minor>")
  endif()
  set(module_major ${CMAKE_MATCH_1})
  set(module_minor ${CMAKE_MATCH_2})

  if(WIN32)
    set(version_file module_version.rc)
    set(module_type_entry "")
    if(type_length GREATER 0)
      set(module_type_entry "VALUE \"ModuleType\", \"${module_MODULE_TYPE}\"")
    endif()
  else()
    set(version_file module_version.cpp)
  endif()
  set(version_source ${CMAKE_CURRENT_BINARY_DIR}/${name}_${version_file})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${version_file}.in ${version_source} @ONLY)

  add_library(${name} MODULE ${module_SOURCES} ${version_source})
  target_link_libraries(${name} PRIVATE Korvo::korvo)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX .kdi
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    INSTALL_RPATH $ORIGIN
  )
endfunction()
