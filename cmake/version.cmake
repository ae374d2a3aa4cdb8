# The suite's version, from project(), as a header for the programs'
# --version: generated/platform/suite_version.h.
configure_file(${CMAKE_SOURCE_DIR}/cmake/suite_version.h.in
               ${CMAKE_BINARY_DIR}/generated/platform/suite_version.h @ONLY)
target_include_directories(kor_platform PUBLIC ${CMAKE_BINARY_DIR}/generated)
