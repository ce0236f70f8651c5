# What `cmake --install` lays down: the library, its headers and modules, a CMake package and a pkg-config file.
# Nothing in them names the prefix, so an installation can be moved.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Korvo)
set(pkg_config_folder ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS korvo EXPORT KorvoTargets INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/korvo TYPE INCLUDE)

# The modules go beside the library, where the loader finds them.
install(TARGETS blank12 rvx12 wglyph12 DESTINATION $<IF:$<PLATFORM_ID:Windows>,${CMAKE_INSTALL_BINDIR},${CMAKE_INSTALL_LIBDIR}>)

install(EXPORT KorvoTargets NAMESPACE Korvo:: DESTINATION ${package_folder})
write_basic_package_version_file(KorvoConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(
  FILES
    cmake/KorvoAddModule.cmake
    cmake/KorvoConfig.cmake
    cmake/module_version.cpp.in
    cmake/module_version.rc.in
    ${PROJECT_BINARY_DIR}/KorvoConfigVersion.cmake
  DESTINATION ${package_folder}
)

file(RELATIVE_PATH include_folder_from_pkg_config ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/korvo.pc.in korvo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/korvo.pc DESTINATION ${pkg_config_folder})
