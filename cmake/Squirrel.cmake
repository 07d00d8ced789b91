# Squirrel 3.1 is built from Debian's source tarball (scripts/setup.sh fetches
# and checks it). The tarball is unpacked into the build tree; its source never
# enters ours. We define the two static libraries ourselves instead of using
# its CMakeLists, which assumes it is the top-level project.
if(NOT EXISTS "${KD_SQUIRREL_TARBALL}")
  message(FATAL_ERROR "Squirrel tarball not found at ${KD_SQUIRREL_TARBALL}; run scripts/setup.sh first")
endif()
file(SHA256 "${KD_SQUIRREL_TARBALL}" _kd_sq_hash)
if(NOT _kd_sq_hash STREQUAL "51942b8638a97b673e34ecf3ca50304996fa99bbdbfa7fe93d9744e6769b2f95")
  message(FATAL_ERROR "Squirrel tarball checksum mismatch: ${_kd_sq_hash}")
endif()
set(KD_SQUIRREL_DIR ${CMAKE_BINARY_DIR}/_deps/squirrel-3.1)
if(NOT EXISTS ${KD_SQUIRREL_DIR}/include/squirrel.h)
  file(ARCHIVE_EXTRACT INPUT "${KD_SQUIRREL_TARBALL}" DESTINATION ${CMAKE_BINARY_DIR}/_deps)
endif()

set(_sq ${KD_SQUIRREL_DIR}/squirrel)
add_library(squirrel_static STATIC
  ${_sq}/sqapi.cpp ${_sq}/sqbaselib.cpp ${_sq}/sqclass.cpp ${_sq}/sqcompiler.cpp
  ${_sq}/sqdebug.cpp ${_sq}/sqfuncstate.cpp ${_sq}/sqlexer.cpp ${_sq}/sqmem.cpp
  ${_sq}/sqobject.cpp ${_sq}/sqstate.cpp ${_sq}/sqtable.cpp ${_sq}/sqvm.cpp)
set(_sl ${KD_SQUIRREL_DIR}/sqstdlib)
add_library(sqstdlib_static STATIC
  ${_sl}/sqstdaux.cpp ${_sl}/sqstdblob.cpp ${_sl}/sqstdio.cpp ${_sl}/sqstdmath.cpp
  ${_sl}/sqstdrex.cpp ${_sl}/sqstdstream.cpp ${_sl}/sqstdstring.cpp ${_sl}/sqstdsystem.cpp)
foreach(t squirrel_static sqstdlib_static)
  target_include_directories(${t} SYSTEM PUBLIC ${KD_SQUIRREL_DIR}/include)
  target_compile_options(${t} PRIVATE -fno-strict-aliasing -w)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    target_compile_definitions(${t} PUBLIC _SQ64)
  endif()
endforeach()
target_link_libraries(sqstdlib_static PUBLIC squirrel_static)
