# Debian's header-only UTF-8 library (libutfcpp-dev) as the target utf8cpp, one
# for all the folders that include this. A cross build (Windows, the page) takes
# the host's copy too: its folder holds those headers alone, nothing that would
# shadow the target's C library.
if(TARGET utf8cpp)
  return()
endif()
if(CMAKE_CROSSCOMPILING)
  find_path(PENSION_UTF8CPP_INCLUDE utf8.h PATHS /usr/include/utf8cpp NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_library(utf8cpp INTERFACE IMPORTED GLOBAL)
  set_target_properties(utf8cpp PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PENSION_UTF8CPP_INCLUDE})
else()
  find_package(utf8cpp REQUIRED)
  set_target_properties(utf8cpp PROPERTIES IMPORTED_GLOBAL TRUE)
endif()
