# The Windows program as a user unpacks it: one folder with the two programs,
# the Qt and MinGW-w64 runtime DLLs, the platform plugin in platforms/, the
# mapper scripts in mapper/ and the translations, all beside the executables
# because that is where the programs look (the application directory).
# scripts/package-windows.sh installs it into a staging folder, zips it and
# wraps it in an installer.
enable_language(RC)

# The window program opens no console; the command line keeps its own.
if(TARGET kdriver)
  set_target_properties(kdriver PROPERTIES WIN32_EXECUTABLE ON)
endif()

# Icon and version information of both executables.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KD_ICON_FILE ${CMAKE_BINARY_DIR}/windows/kdriver.ico)
set(kd_icon_pngs)
foreach(size 16 32 48 64 96 128 256)
  list(APPEND kd_icon_pngs ${CMAKE_SOURCE_DIR}/resources/icons/kdriver-${size}.png)
endforeach()
add_custom_command(OUTPUT ${KD_ICON_FILE}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/packaging/windows/make_ico.py ${KD_ICON_FILE} ${kd_icon_pngs}
  DEPENDS ${kd_icon_pngs} ${CMAKE_SOURCE_DIR}/packaging/windows/make_ico.py
  COMMENT "Packing the application icon")
add_custom_target(kd_windows_icon DEPENDS ${KD_ICON_FILE})
foreach(program kdriver kdriver-cli)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(KD_RC_NAME ${program})
  if(program STREQUAL "kdriver")
    set(KD_RC_DESCRIPTION "Famicom/NES cartridge dumper and flasher")
  else()
    set(KD_RC_DESCRIPTION "Famicom/NES cartridge dumper and flasher, command line")
  endif()
  set(rc ${CMAKE_BINARY_DIR}/windows/${program}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/kdriver.rc.in ${rc} @ONLY)
  target_sources(${program} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${KD_ICON_FILE})
  add_dependencies(${program} kd_windows_icon)
  install(TARGETS ${program} RUNTIME DESTINATION .)
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/mapper/ DESTINATION mapper
        FILES_MATCHING PATTERN "*.nut" PATTERN "notes" EXCLUDE)
if(TARGET kd_translations)
  foreach(name va3_chs va3_jpn va3_en)
    install(FILES ${KD_RUNTIME_DIR}/${name}.qm DESTINATION .)
  endforeach()
endif()
# Qt's own translations for the program's languages (its dialogs' buttons and
# labels): the Qt built for Windows is qtbase alone, without them, so the
# build machine's are shipped (Debian's qttranslations5-l10n, the same Qt
# 5.15; a .qm file is the same on every platform). The programs find them
# beside themselves.
set(KD_QT_TRANSLATIONS_DIR /usr/share/qt5/translations CACHE PATH "Qt's translations to ship with the Windows programs")
foreach(name qtbase_ja qtbase_zh_CN)
  if(NOT EXISTS ${KD_QT_TRANSLATIONS_DIR}/${name}.qm)
    message(FATAL_ERROR "${KD_QT_TRANSLATIONS_DIR}/${name}.qm not found: install qttranslations5-l10n (scripts/setup.sh)")
  endif()
  install(FILES ${KD_QT_TRANSLATIONS_DIR}/${name}.qm DESTINATION .)
endforeach()

# Qt's libraries and the Windows platform plugin, from the Qt the programs
# were built with.
foreach(lib Core Gui Widgets)
  install(FILES $<TARGET_FILE:Qt5::${lib}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt5::QWindowsIntegrationPlugin> DESTINATION platforms)

# The compiler's own runtime: C++ library, unwinder, threads.
set(kd_mingw_runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "${dll} of ${CMAKE_CXX_COMPILER} not found")
  endif()
  list(APPEND kd_mingw_runtime ${found})
endforeach()
install(FILES ${kd_mingw_runtime} DESTINATION .)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION .)
