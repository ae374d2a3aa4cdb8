# The Debian package of what cmake/install.cmake installs, made by
# scripts/package (cpack -G DEB) in the build folder. Depends is worked out
# by dpkg-shlibdeps from the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KOR_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The KORVAN suite authors")
set(CPACK_PACKAGE_CONTACT ${KOR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time 1/n-octave audio spectrum analyser")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KORVAN records the line or microphone input of a sound card, transforms
each block and sums the line powers into bands of 1/3, 1/6, 1/12 or 1/24
octave, and draws the averaged band spectrum over a logarithmic frequency
axis beside a live level meter: for loudspeaker and room response, noise
and the frequency response of a chain.
.
The programs were designed for a DOS PC with a VGA screen and an ISA sound
card; here they run on an emulated PC whose card records built-in signals,
sound files or the computer's real audio input. With them come KORSET,
which finds the card, KORPICK, which picks stored spectrum files, and
KORSHOW, which shows up to six of them side by side.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KOR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# What strip leaves that a package does not need: the compilers' .comment
# and the .note section (build paths and tool versions), taken off what
# cpack has staged.
set(CPACK_KOR_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_staging.cmake)
include(CPack)
