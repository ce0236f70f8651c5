# find_package(Korvo) gives the target Korvo::korvo and the function korvo_add_module.
include(${CMAKE_CURRENT_LIST_DIR}/KorvoTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/KorvoAddModule.cmake)
