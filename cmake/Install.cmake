# Installation (cmake --install) and the Debian package (cpack, through
# scripts/package.sh).
#
# The programs look for their mapper scripts ("mapper/" folder) and their
# translations (va3_*.qm) beside the executable, where Qt's
# applicationDirPath() points: the real file, with symbolic links resolved.
# So kdriver and kdriver-cli go together with those files into a private
# folder, lib/kdriver, and bin/ holds relative links to them. kdriver-vdev
# needs nothing beside it and goes to bin/ itself. The catalogue is compiled
# into the programs (catalogue/catalogueindex.h): no data file to install.
include(GNUInstallDirs)

set(KD_INSTALL_PRIVATE_DIR lib/kdriver)
set(KD_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(KD_STAGE_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${KD_STAGE_DIR})

foreach(program kdriver kdriver-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${KD_INSTALL_PRIVATE_DIR})
    # A relative link stays right wherever the tree is staged (DESTDIR).
    file(CREATE_LINK ../${KD_INSTALL_PRIVATE_DIR}/${program} ${KD_STAGE_DIR}/${program} SYMBOLIC)
    install(FILES ${KD_STAGE_DIR}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
if(TARGET kdriver-vdev)
  install(TARGETS kdriver-vdev RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/mapper/ DESTINATION ${KD_INSTALL_PRIVATE_DIR}/mapper
        FILES_MATCHING PATTERN "*.nut" PATTERN "notes" EXCLUDE)
if(TARGET kd_translations)
  foreach(name va3_chs va3_jpn va3_en)
    install(FILES ${KD_RUNTIME_DIR}/${name}.qm DESTINATION ${KD_INSTALL_PRIVATE_DIR})
  endforeach()
endif()

# Desktop integration: menu entry, icons in the hicolor theme, AppStream.
install(FILES ${KD_PACKAGING_DIR}/kdriver.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 96 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kdriver-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kdriver.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kdriver.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${KD_PACKAGING_DIR}/org.example.kdriver.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KD_PACKAGING_DIR}/kdriver-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kdriver-cli)

# Manual pages and the package's changelog, compressed as Debian keeps them
# (gzip -9n: no name or time stamp, so the result is reproducible).
find_program(KD_GZIP gzip)
string(TIMESTAMP KD_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${KD_PACKAGING_DIR}/changelog.in ${KD_STAGE_DIR}/changelog @ONLY)
set(kd_compressed)
foreach(page kdriver.1 kdriver-cli.1 kdriver-vdev.1 changelog)
  if(page STREQUAL "changelog")
    set(in ${KD_STAGE_DIR}/changelog)
  else()
    set(in ${KD_PACKAGING_DIR}/man/${page})
  endif()
  set(out ${KD_STAGE_DIR}/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${KD_GZIP} -9nc ${in} > ${out}
    DEPENDS ${in}
    COMMENT "Compressing ${page}")
  list(APPEND kd_compressed ${out})
endforeach()
add_custom_target(kd_packaging_docs ALL DEPENDS ${kd_compressed})
foreach(page kdriver.1 kdriver-cli.1 kdriver-vdev.1)
  install(FILES ${KD_STAGE_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${KD_STAGE_DIR}/changelog.gz ${KD_PACKAGING_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its dependencies come from the libraries the programs
# actually link (dpkg-shlibdeps), plus fuse3 for fusermount3, which unmounts
# the virtual dumper, and libcrypto's package, which dpkg-shlibdeps cannot
# see: the checksums open the library at their first digest.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kdriver)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kdriver maintainers <maintainers@kdriver.example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "kdriver maintainers <maintainers@kdriver.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "driver for a Famicom/NES cartridge dumper and flasher")
# The long description only: CPack puts the summary above it, indents each
# line and turns an empty line into the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "kdriver identifies a cartridge from a built-in catalogue, dumps its PRG and
CHR memories into an iNES image, reads and writes its battery-backed save
RAM and flashes an image into a rewritable cartridge, through a USB dumper
that shows up as a removable volume. Per-mapper scripts drive each board's
banking, erase and flashing.

The package holds the window program (kdriver), the command line
(kdriver-cli) and a virtual dumper on FUSE (kdriver-vdev) that lets both
run without the device.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kdriver.example.org")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fuse3, libssl3 | libssl3t64")
# Qt's own translations: its dialogs' labels in Japanese and Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qttranslations5-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${KD_PACKAGING_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
