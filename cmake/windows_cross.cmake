# A build for Windows on Linux (scripts/build-windows.sh): what the host's
# packages provide for Linux only is taken from their sources or headers.

# GoogleTest from Debian's sources, built with the cross compiler.
set(PENSION_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for a cross build")
if(BUILD_TESTING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PENSION_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# The header-only libraries, from a folder holding only them: the host's
# /usr/include itself would shadow the C library of the target.
set(PENSION_HEADER_ONLY_INCLUDE "" CACHE PATH "Folder with CLI/ and nlohmann/ for a cross build")
foreach(lib CLI11::CLI11 nlohmann_json::nlohmann_json)
  add_library(${lib} INTERFACE IMPORTED)
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PENSION_HEADER_ONLY_INCLUDE}
                                          INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${PENSION_HEADER_ONLY_INCLUDE})
endforeach()

# The workbook libraries built for Windows (scripts/windows-xlsx.sh), found by
# their pkg-config files alone: the host's describe Linux libraries.
set(PENSION_WINDOWS_LIBS "" CACHE PATH "Prefix of the workbook libraries for a cross build")
if(PENSION_WINDOWS_LIBS)
  set(ENV{PKG_CONFIG_LIBDIR} ${PENSION_WINDOWS_LIBS}/lib/pkgconfig)
  list(APPEND CMAKE_FIND_ROOT_PATH ${PENSION_WINDOWS_LIBS})
else()
  set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_BINARY_DIR}/no-pkgconfig)
endif()

# The wide-character system calls throughout; no min/max macros.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

# libqpdf, static, as scripts/windows-qpdf.sh builds it, with the JPEG library it
# needs and the zlib of libz-mingw-w64-dev.
set(PENSION_QPDF_PREFIX "" CACHE PATH "Folder of libqpdf built for Windows (scripts/windows-qpdf.sh)")
if(PENSION_QPDF_PREFIX)
  add_library(pension_qpdf INTERFACE)
  target_include_directories(pension_qpdf SYSTEM INTERFACE ${PENSION_QPDF_PREFIX}/include)
  target_link_libraries(pension_qpdf INTERFACE ${PENSION_QPDF_PREFIX}/lib/libqpdf.a
                        ${PENSION_QPDF_PREFIX}/lib/libjpeg.a /usr/x86_64-w64-mingw32/lib/libz.a advapi32)
endif()
