# Precompiled headers for the editor's targets: most of the editor's and its
# tests' compile time goes into reading the same Qt headers again for every
# file.  The editor library precompiles the Qt and standard headers its
# files share.  Its Qt tests (programs, compiled as position-independent
# executables where the library is not) share one more set, with Qt Test,
# made for the first of them; a test with compile definitions of its own
# compiles as before.  -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without
# them.
set(clipcase_pch_headers
  <QAction> <QApplication> <QDialog> <QDir> <QFile> <QLabel> <QLineEdit> <QList>
  <QPlainTextEdit> <QPushButton> <QSettings> <QString> <QStringList> <QToolBar> <QWidget>
  <algorithm> <functional> <memory> <optional> <string> <vector>)

function(clipcase_precompile_editor_headers)
  if(NOT TARGET clipcase_editor)
    return()
  endif()
  target_precompile_headers(clipcase_editor PRIVATE ${clipcase_pch_headers})
  if(NOT TARGET editor_test_support)
    return()
  endif()
  get_target_property(test_dir editor_test_support SOURCE_DIR)
  get_property(targets DIRECTORY ${test_dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(first "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(NOT type STREQUAL "EXECUTABLE" OR definitions)
      continue()
    endif()
    # A test's moc output is included by its source file, so the file AUTOMOC
    # compiles beside it is empty: loading the precompiled header for it
    # would cost two seconds of processor time a test for nothing.
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    if(first STREQUAL "")
      set(first ${target})
      target_precompile_headers(${target} PRIVATE ${clipcase_pch_headers} <QTest>)
    else()
      target_precompile_headers(${target} REUSE_FROM ${first})
    endif()
  endforeach()
endfunction()
clipcase_precompile_editor_headers()
