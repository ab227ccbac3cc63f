# glimmox_warnings: the strict warning set every target of the project links.
add_library(glimmox_warnings INTERFACE)
target_compile_options(glimmox_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wshadow -Wnon-virtual-dtor>
  # GCC before 13 warns about members left out of a designated initializer even when they
  # have default member initializers, which is how records such as Deal are meant to be built.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-missing-field-initializers>
  # In a unity batch GCC takes every file but the first for a header, and a type of a file's
  # anonymous namespace used by a class of the same file for one shared between files.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
# With the sanitizers' instrumentation GCC reports values as maybe uninitialized that are
# not (in std::optional<QString> among others); AddressSanitizer checks the real thing there.
if(GLIMMOX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(glimmox_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
target_compile_definitions(glimmox_warnings INTERFACE
  QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)
