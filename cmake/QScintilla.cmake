# QScintilla, built from Debian's source of release 2.13 plus the changes in
# third_party/qscintilla/*.patch: they make a long line cheap to lay out and
# keep select all from copying the whole text at once. The source is fetched
# once into the build folder, or taken from RILO_QSCINTILLA_SOURCE; the
# patched tree is made again whenever a patch or the source changes.
set(RILO_QSCINTILLA_SOURCE "" CACHE PATH
  "A QScintilla 2.13 source tree (with src/ and scintilla/) to patch and build in place of fetching Debian's: nothing is fetched at configure time")
option(RILO_SYSTEM_QSCINTILLA
  "Build against the system's QScintilla (libqscintilla2-qt6-dev) without the editor's patches: long lines are slower to lay out"
  OFF)

if(RILO_SYSTEM_QSCINTILLA AND RILO_QSCINTILLA_SOURCE)
  message(FATAL_ERROR "RILO_SYSTEM_QSCINTILLA and RILO_QSCINTILLA_SOURCE: the system's "
                      "QScintilla is used as it is, a source tree is built; choose one")
endif()
if(RILO_SYSTEM_QSCINTILLA)
  find_library(RILO_SYSTEM_QSCINTILLA_LIBRARY qscintilla2_qt6 REQUIRED)
  find_path(RILO_SYSTEM_QSCINTILLA_INCLUDE Qsci/qsciscintilla.h REQUIRED
    PATHS /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}/qt6)
  add_library(rilo_qscintilla INTERFACE)
  target_include_directories(rilo_qscintilla SYSTEM INTERFACE ${RILO_SYSTEM_QSCINTILLA_INCLUDE})
  target_link_libraries(rilo_qscintilla INTERFACE ${RILO_SYSTEM_QSCINTILLA_LIBRARY}
    Qt6::Widgets Qt6::PrintSupport)
  message(STATUS "QScintilla: the system's ${RILO_SYSTEM_QSCINTILLA_LIBRARY}, without the editor's patches")
  return()
endif()

set(QSCINTILLA_TREE ${CMAKE_BINARY_DIR}/qscintilla/patched)
if(RILO_QSCINTILLA_SOURCE)
  set(QSCINTILLA_ORIGINAL ${RILO_QSCINTILLA_SOURCE})
  if(NOT EXISTS ${QSCINTILLA_ORIGINAL}/src/qsciscintilla.cpp
     OR NOT EXISTS ${QSCINTILLA_ORIGINAL}/scintilla/src/Editor.cpp)
    message(FATAL_ERROR "RILO_QSCINTILLA_SOURCE: ${QSCINTILLA_ORIGINAL} is not a QScintilla "
                        "source tree (no src/qsciscintilla.cpp or scintilla/src/Editor.cpp)")
  endif()
  file(STRINGS ${QSCINTILLA_ORIGINAL}/src/Qsci/qsciglobal.h version
       REGEX "#define QSCINTILLA_VERSION_STR")
  string(REGEX REPLACE ".*\"(.*)\".*" "\\1" version "${version}")
  set(QSCINTILLA_BUILT "QScintilla ${version} from ${QSCINTILLA_ORIGINAL}")
  if(NOT version MATCHES "^2\\.13(\\.|$)")
    message(WARNING "${QSCINTILLA_BUILT}: the patches are made on 2.13")
  endif()
  message(STATUS "QScintilla: ${QSCINTILLA_BUILT}")
else()
  set(fetched_to ${CMAKE_BINARY_DIR}/qscintilla)
  execute_process(
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-qscintilla.sh ${fetched_to}
    RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "Could not fetch the source of QScintilla (see above)")
  endif()
  set(QSCINTILLA_ORIGINAL ${fetched_to}/source)
  # What the fetch found: the version, and whether its files are those of the
  # release the patches were made on.
  file(STRINGS ${fetched_to}/source.release release)
  foreach(line ${release})
    string(REGEX MATCH "^([a-z_0-9]+)=(.*)" line "${line}")
    set(release_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
  set(QSCINTILLA_BUILT "Debian's qscintilla2 ${release_version}")
  if(release_matches STREQUAL "release")
    message(STATUS "QScintilla: ${QSCINTILLA_BUILT}, the release the patches were made on")
  elseif(release_matches STREQUAL "unchecked")
    message(STATUS "QScintilla: ${QSCINTILLA_BUILT}, fetched by an earlier build and not "
      "checked against ${release_made_on}, which the patches were made on")
  elseif(release_matches STREQUAL "upstream")
    message(NOTICE "QScintilla: building ${QSCINTILLA_BUILT}: the same upstream source as "
      "${release_made_on}, which the patches were made on, with Debian's packaging of "
      "${release_version} (its .dsc's SHA-256 is ${release_dsc_sha256})")
  else()
    message(NOTICE "QScintilla: building ${QSCINTILLA_BUILT}, not ${release_made_on}, which "
      "the patches were made on (SHA-256 of its .orig tarball ${release_orig_sha256}, of its "
      ".dsc ${release_dsc_sha256})")
  endif()
endif()

file(GLOB QSCINTILLA_PATCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/third_party/qscintilla/*.patch)
list(SORT QSCINTILLA_PATCHES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QSCINTILLA_PATCHES})
# The tree is made again when the patches or the source they apply to change.
set(patch_hashes "${QSCINTILLA_ORIGINAL}\n")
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
    file(COPY ${QSCINTILLA_ORIGINAL}/${part} DESTINATION ${QSCINTILLA_TREE})
  endforeach()
  foreach(patch ${QSCINTILLA_PATCHES})
    execute_process(COMMAND patch -p1 --forward --batch --no-backup-if-mismatch -i ${patch}
                    WORKING_DIRECTORY ${QSCINTILLA_TREE} RESULT_VARIABLE patched
                    OUTPUT_VARIABLE patch_output ERROR_VARIABLE patch_output)
    if(NOT patched EQUAL 0)
      get_filename_component(name ${patch} NAME)
      message(FATAL_ERROR "QScintilla: the patch ${name} does not apply to ${QSCINTILLA_BUILT}. "
        "patch -p1 says:\n${patch_output}")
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

# Only what the editor uses is compiled. The lexers it colours with: each
# Scintilla lexer file (scintilla/lexers/) and each QScintilla lexer class
# (src/qscilexer*.cpp) it needs; a language is coloured again by adding its
# two names here.
set(RILO_QSCINTILLA_LEXERS LexHTML LexCPP LexCSS)
# QsciLexerHTML takes its embedded scripts' keyword classes from the
# JavaScript and Python ones; QsciLexerJava is a QsciLexerCPP.
set(RILO_QSCINTILLA_LEXER_CLASSES html javascript python cpp java css)
# The editor's own lexers, built with Scintilla's: a page's, which colours
# its style sheets with the CSS lexer.
set(RILO_OWN_LEXERS ${CMAKE_SOURCE_DIR}/src/platform/qt/lexers/LexPage.cxx)
# Parts of QScintilla nothing here calls: macros, the API files of
# autocompletion, its printer, and the pasteboard of macOS.
set(qscintilla_unused qsciapis qscimacro qsciprinter MacPasteboardMime)

file(GLOB qscintilla_sources
  ${QSCINTILLA_TREE}/src/*.cpp ${QSCINTILLA_TREE}/src/*.h ${QSCINTILLA_TREE}/src/Qsci/*.h
  ${QSCINTILLA_TREE}/scintilla/src/*.cpp ${QSCINTILLA_TREE}/scintilla/lexlib/*.cpp)
list(FILTER qscintilla_sources EXCLUDE REGEX "/(qscilexer[a-z0-9]+|Catalogue)\\.(cpp|h)$")
foreach(unused ${qscintilla_unused})
  list(FILTER qscintilla_sources EXCLUDE REGEX "/${unused}\\.(cpp|h)$")
endforeach()
foreach(class ${RILO_QSCINTILLA_LEXER_CLASSES})
  list(APPEND qscintilla_sources ${QSCINTILLA_TREE}/src/qscilexer${class}.cpp
       ${QSCINTILLA_TREE}/src/Qsci/qscilexer${class}.h)
endforeach()

# Scintilla finds a lexer by its name in the catalogue, which links every
# lexer module it names: ours is Scintilla's own Catalogue.cpp naming only the
# modules of the lexer files above.
set(link_lexers "")
set(lexer_files ${RILO_OWN_LEXERS})
foreach(lexer ${RILO_QSCINTILLA_LEXERS})
  list(APPEND lexer_files ${QSCINTILLA_TREE}/scintilla/lexers/${lexer}.cpp)
endforeach()
foreach(file ${lexer_files})
  list(APPEND qscintilla_sources ${file})
  file(STRINGS ${file} modules REGEX "^LexerModule lm[A-Za-z0-9_]+\\(")
  foreach(module ${modules})
    string(REGEX REPLACE "^LexerModule (lm[A-Za-z0-9_]+)\\(.*" "\\1" module "${module}")
    string(APPEND link_lexers "\tLINK_LEXER(${module});\n")
  endforeach()
endforeach()
file(READ ${QSCINTILLA_TREE}/scintilla/src/Catalogue.cpp catalogue)
string(FIND "${catalogue}" "//++Autogenerated" list_start)
string(FIND "${catalogue}" "//--Autogenerated" list_end)
if(list_start EQUAL -1 OR list_end EQUAL -1)
  message(FATAL_ERROR "QScintilla's scintilla/src/Catalogue.cpp has no list of lexers to replace")
endif()
string(SUBSTRING "${catalogue}" 0 ${list_start} before_list)
string(SUBSTRING "${catalogue}" ${list_end} -1 after_list)
set(catalogue_file ${CMAKE_BINARY_DIR}/qscintilla/Catalogue.cpp)
file(CONFIGURE OUTPUT ${catalogue_file} CONTENT "${before_list}${link_lexers}\n${after_list}" @ONLY)
list(APPEND qscintilla_sources ${catalogue_file})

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
