# Instruments every target for libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
# The fuzz targets themselves are in fuzz/ and link -fsanitize=fuzzer.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "Fuzzing needs clang's libFuzzer: configure with CMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <expected>
int main() { std::expected<int, int> e = 1; return *e - 1; }" GLIMMOX_HAS_STD_EXPECTED)
if(NOT GLIMMOX_HAS_STD_EXPECTED)
  add_compile_options(-include ${PROJECT_SOURCE_DIR}/fuzz/ExpectedCompat.h)
endif()
