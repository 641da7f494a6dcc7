# QScintilla, built from Debian's source of the release the editor was made
# with, plus the changes in third_party/qscintilla/*.patch: they make a long
# line cheap to lay out and keep select all from copying the whole text at
# once. The source is fetched once into the build folder; the patched tree is
# made again whenever a patch changes.
set(QSCINTILLA_FETCHED ${CMAKE_BINARY_DIR}/qscintilla)
set(QSCINTILLA_TREE ${CMAKE_BINARY_DIR}/qscintilla/patched)

execute_process(
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-qscintilla.sh ${QSCINTILLA_FETCHED}
  RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "Could not fetch the source of QScintilla (see above)")
endif()

file(GLOB QSCINTILLA_PATCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/third_party/qscintilla/*.patch)
list(SORT QSCINTILLA_PATCHES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QSCINTILLA_PATCHES})
set(patch_hashes "")
foreach(patch ${QSCINTILLA_PATCHES})
  file(SHA256 ${patch} hash)
  string(APPEND patch_hashes "${hash}\n")
endforeach()
set(stamp ${QSCINTILLA_TREE}.stamp)
set(applied "")
if(EXISTS ${stamp})
  file(READ ${stamp} applied)
endif()
if(NOT applied STREQUAL patch_hashes OR NOT EXISTS ${QSCINTILLA_TREE})
  # The files the patches change, before and now: the copy keeps the
  # source's times, so these are marked new for the build to compile them
  # again, also where a patch no longer changes a file.
  set(changed_list ${QSCINTILLA_TREE}.changed)
  set(changed "")
  if(EXISTS ${changed_list})
    file(STRINGS ${changed_list} changed)
  endif()
  foreach(patch ${QSCINTILLA_PATCHES})
    file(STRINGS ${patch} targets REGEX "^\\+\\+\\+ ")
    foreach(target ${targets})
      string(REGEX REPLACE "^\\+\\+\\+ [^/]*/([^\t ]*).*" "\\1" target "${target}")
      list(APPEND changed ${target})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES changed)

  file(REMOVE_RECURSE ${QSCINTILLA_TREE} ${stamp})
  file(MAKE_DIRECTORY ${QSCINTILLA_TREE})
  foreach(part src scintilla)
    file(COPY ${QSCINTILLA_FETCHED}/source/${part} DESTINATION ${QSCINTILLA_TREE})
  endforeach()
  foreach(patch ${QSCINTILLA_PATCHES})
    execute_process(COMMAND patch -p1 --forward --batch --quiet -i ${patch}
                    WORKING_DIRECTORY ${QSCINTILLA_TREE} RESULT_VARIABLE patched)
    if(NOT patched EQUAL 0)
      message(FATAL_ERROR "${patch} does not apply to QScintilla's source")
    endif()
  endforeach()
  foreach(file ${changed})
    if(EXISTS ${QSCINTILLA_TREE}/${file})
      file(TOUCH ${QSCINTILLA_TREE}/${file})
    endif()
  endforeach()
  list(JOIN changed "\n" changed)
  file(WRITE ${changed_list} "${changed}\n")
  file(WRITE ${stamp} "${patch_hashes}")
endif()

file(GLOB qscintilla_sources
  ${QSCINTILLA_TREE}/src/*.cpp ${QSCINTILLA_TREE}/src/*.h ${QSCINTILLA_TREE}/src/Qsci/*.h
  ${QSCINTILLA_TREE}/scintilla/src/*.cpp ${QSCINTILLA_TREE}/scintilla/lexlib/*.cpp
  ${QSCINTILLA_TREE}/scintilla/lexers/*.cpp)
add_library(rilo_qscintilla STATIC ${qscintilla_sources})
# Its own code, compiled as its makers do: its warnings are not ours to fix.
set_target_properties(rilo_qscintilla PROPERTIES CXX_STANDARD 17 AUTOMOC ON)
target_compile_options(rilo_qscintilla PRIVATE -w)
target_compile_definitions(rilo_qscintilla PRIVATE SCINTILLA_QT SCI_LEXER INCLUDE_DEPRECATED_FEATURES)
target_include_directories(rilo_qscintilla
  PRIVATE ${QSCINTILLA_TREE}/src ${QSCINTILLA_TREE}/scintilla/include
          ${QSCINTILLA_TREE}/scintilla/lexlib ${QSCINTILLA_TREE}/scintilla/src)
# Searched before Qt's folders (-isystem), where Debian's own build of the
# headers may be installed.
target_include_directories(rilo_qscintilla BEFORE INTERFACE ${QSCINTILLA_TREE}/src)
target_link_libraries(rilo_qscintilla PUBLIC Qt6::Widgets Qt6::PrintSupport)
