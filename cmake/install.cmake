# Where the suite goes on `cmake --install` (and so into the package): the
# programs, a manual page each, the documentation with the copyright file,
# lintian's overrides, the desktop entries with their launchers and icon,
# the spectrum files' MIME type and the AppStream metainfo.
include(GNUInstallDirs)

set(KOR_PACKAGE_NAME korvan-suite)
set(KOR_PACKAGE_MAINTAINER "The KORVAN suite authors <korvan-suite@example.org>")
set(KOR_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${KOR_PACKAGE_NAME})
set(KOR_GENERATED ${CMAKE_BINARY_DIR}/generated)

install(TARGETS korvan korset korpick korshow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The link the build makes for disp.bat, installed as a link.
install(FILES ${CMAKE_BINARY_DIR}/KORSHOW DESTINATION ${CMAKE_INSTALL_BINDIR})

# Files that carry the version or the maintainer, and gzip -9n copies of
# those that are read through zcat (the manual pages, the changelog).
set(kor_gzipped)
function(kor_gzip source)
  add_custom_command(OUTPUT ${source}.gz
    COMMAND gzip -9nkf ${source}
    DEPENDS ${source}
    VERBATIM)
  set(kor_gzipped ${kor_gzipped} ${source}.gz PARENT_SCOPE)
endfunction()

foreach(program korvan korset korpick korshow)
  configure_file(${CMAKE_SOURCE_DIR}/man/${program}.1.in ${KOR_GENERATED}/man/${program}.1 @ONLY)
  kor_gzip(${KOR_GENERATED}/man/${program}.1)
endforeach()
file(CREATE_LINK korshow.1.gz ${KOR_GENERATED}/man/KORSHOW.1.gz SYMBOLIC)

configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${KOR_GENERATED}/doc/changelog @ONLY)
kor_gzip(${KOR_GENERATED}/doc/changelog)
# The README is large; Debian keeps documentation compressed.
configure_file(${CMAKE_SOURCE_DIR}/README.md ${KOR_GENERATED}/doc/README.md COPYONLY)
kor_gzip(${KOR_GENERATED}/doc/README.md)

# The copyright file states the licences' terms as their files have them:
# what follows the copyright line, indented, empty lines as " ." (the
# suite's LICENSE, and the notice the font's source carries as a comment).
function(kor_license_terms variable text)
  string(REGEX MATCH "Copyright [^\n]*\n\n(.*)" text "${text}")
  string(STRIP "${CMAKE_MATCH_1}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms " ${terms}")
  set(${variable} "${terms}" PARENT_SCOPE)
endfunction()
file(READ ${CMAKE_SOURCE_DIR}/LICENSE kor_license)
kor_license_terms(KOR_LICENSE_TERMS "${kor_license}")
file(READ ${CMAKE_SOURCE_DIR}/platform/font8x16.cpp kor_font)
string(REGEX MATCH "// Copyright [^\n]*\n(//[^\n]*\n)*" kor_font "${kor_font}")
string(REGEX REPLACE "// ?" "" kor_font "${kor_font}")
kor_license_terms(KOR_FONT_TERMS "${kor_font}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${KOR_GENERATED}/doc/copyright @ONLY)

configure_file(${CMAKE_SOURCE_DIR}/desktop/org.korvansuite.korvan.metainfo.xml.in
               ${KOR_GENERATED}/desktop/org.korvansuite.korvan.metainfo.xml @ONLY)

add_custom_target(kor_gzipped_files ALL DEPENDS ${kor_gzipped})

install(FILES ${KOR_GENERATED}/man/korvan.1.gz ${KOR_GENERATED}/man/korset.1.gz
              ${KOR_GENERATED}/man/korpick.1.gz ${KOR_GENERATED}/man/korshow.1.gz
              ${KOR_GENERATED}/man/KORSHOW.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The licence is stated in the copyright file, as Debian has it.
install(FILES ${KOR_GENERATED}/doc/README.md.gz ${KOR_GENERATED}/doc/copyright
              ${KOR_GENERATED}/doc/changelog.gz
        DESTINATION ${KOR_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${KOR_PACKAGE_NAME})
# The desktop entries and their launchers (in libexec) are made at install
# time, for the prefix installed to.
install(CODE "set(KOR_SOURCE_DIR [[${CMAKE_SOURCE_DIR}]])
set(KOR_STAGING_DIR [[${KOR_GENERATED}/installed]])
set(KOR_BIN_SUBDIR [[${CMAKE_INSTALL_BINDIR}]])
set(KOR_LAUNCHER_SUBDIR [[${CMAKE_INSTALL_LIBEXECDIR}/${KOR_PACKAGE_NAME}]])
set(KOR_APPLICATIONS_SUBDIR [[${CMAKE_INSTALL_DATAROOTDIR}/applications]])")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_desktop.cmake)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/korvan-suite.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/korvan.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${KOR_GENERATED}/desktop/org.korvansuite.korvan.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
