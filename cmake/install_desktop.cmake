# Run by `cmake --install` (and so by the package): the desktop entries and
# their launchers name the installed programs by absolute path, so they are
# made here, for the prefix installed to, whatever it is. Given by
# install.cmake: KOR_SOURCE_DIR, KOR_STAGING_DIR, KOR_BIN_SUBDIR,
# KOR_LAUNCHER_SUBDIR, KOR_APPLICATIONS_SUBDIR.
# A folder given as an absolute path (-DCMAKE_INSTALL_BINDIR=/usr/bin) is
# taken as it is, as GNUInstallDirs takes it.
foreach(folder BIN LAUNCHER APPLICATIONS)
  if(IS_ABSOLUTE "${KOR_${folder}_SUBDIR}")
    set(KOR_${folder}_DIR ${KOR_${folder}_SUBDIR})
  else()
    set(KOR_${folder}_DIR ${CMAKE_INSTALL_PREFIX}/${KOR_${folder}_SUBDIR})
  endif()
endforeach()
# One staging folder per prefix, so that installs to two prefixes at once
# never write each other's files.
string(MD5 kor_prefix_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(kor_staged ${KOR_STAGING_DIR}/${kor_prefix_key})
foreach(launcher korvan-desktop korshow-desktop)
  configure_file(${KOR_SOURCE_DIR}/desktop/${launcher}.in ${kor_staged}/${launcher} @ONLY)
endforeach()
foreach(entry org.korvansuite.korvan.desktop org.korvansuite.korshow.desktop)
  configure_file(${KOR_SOURCE_DIR}/desktop/${entry}.in ${kor_staged}/${entry} @ONLY)
endforeach()
file(INSTALL ${kor_staged}/korvan-desktop ${kor_staged}/korshow-desktop
     DESTINATION ${KOR_LAUNCHER_DIR}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)
file(INSTALL ${kor_staged}/org.korvansuite.korvan.desktop
             ${kor_staged}/org.korvansuite.korshow.desktop
     DESTINATION ${KOR_APPLICATIONS_DIR})
file(REMOVE_RECURSE ${kor_staged})
