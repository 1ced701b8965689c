# Install rules and the CMake package "Quarvel": the framework and suite libraries as Quarvel::fw
# and Quarvel::quarvel, their headers in the folder layout the sources use, so that the same
# #include lines work from an installed prefix. The demo, tests, benchmarks and fuzz targets stay
# out. Compile flags (precompiled headers, sanitizers, warnings) are this build's own and are not
# passed on.
include(CMakePackageConfigHelpers)

set(QUARVEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quarvel)
set(QUARVEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/quarvel)

set(QUARVEL_INSTALLED_TARGETS fw)
if(TARGET quarvel)
  list(APPEND QUARVEL_INSTALLED_TARGETS quarvel)
endif()
install(TARGETS ${QUARVEL_INSTALLED_TARGETS} EXPORT QuarvelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${QUARVEL_INSTALL_INCLUDEDIR})

foreach(dir IN ITEMS framework LISTS QUARVEL_SUITE_DIRS)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${QUARVEL_INSTALL_INCLUDEDIR}/${dir}
    FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT QuarvelTargets NAMESPACE Quarvel:: DESTINATION ${QUARVEL_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuarvelConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/QuarvelConfig.cmake INSTALL_DESTINATION ${QUARVEL_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/QuarvelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/QuarvelConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/QuarvelConfigVersion.cmake
  DESTINATION ${QUARVEL_INSTALL_CMAKEDIR})
