# Installs the build into a scratch prefix and checks that a desktop user gets the program, its menu
# entry and its icons. Run by CTest with -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/numiva bin/numiva.chm share/applications/numiva.desktop share/doc/numiva/copyright share/icons/hicolor/16x16/apps/numiva.png
             share/icons/hicolor/32x32/apps/numiva.png share/icons/hicolor/scalable/apps/numiva.svg)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "missing after install: ${file}")
  endif()
endforeach()
file(READ "${PREFIX}/share/applications/numiva.desktop" entry)
foreach(line "Exec=numiva" "Icon=numiva" "Type=Application" "Name=Numiva" "Comment[ru]=")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "numiva.desktop lacks '${line}'")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/numiva.desktop"
                  RESULT_VARIABLE valid OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()
# F1 of the installed program: the help file beside the installed executable is the one handed to
# the desktop (the help launcher test, pointed at the installed executable).
set(help_test "${BUILD_DIR}/tests/help/tst_help_helplauncher")
if(NOT EXISTS "${help_test}")
  message(FATAL_ERROR "missing ${help_test}: build the tests first")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "NUMIVA_EXECUTABLE=${PREFIX}/bin/numiva" QT_QPA_PLATFORM=offscreen
                        "${help_test}" numivaFindsItsHelpFile
                RESULT_VARIABLE found OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT found EQUAL 0)
  message(FATAL_ERROR "F1 of the installed program does not find its help file:\n${out}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
