# glimmox_add_translations(TARGET CATALOG FROM target...): the window texts of the targets
# FROM, translated by translations/<CATALOG>_<language>.ts, made into catalogs at build time
# and kept in TARGET's resources under /i18n, where installTranslations (model/Translations.h)
# finds them. English is the source language and has no file of its own. The target
# <TARGET>_lupdate (and update_translations, for all of them) brings the .ts files up to date
# with the sources; a normal build never writes them.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(glimmox_languages de)

function(glimmox_add_translations target)
  cmake_parse_arguments(ARG "" "CATALOG" "FROM" ${ARGN})
  set(sources)
  foreach(from IN LISTS ARG_FROM)
    get_target_property(folder ${from} SOURCE_DIR)
    get_target_property(files ${from} SOURCES)
    foreach(file IN LISTS files)
      if(file MATCHES "^\\$<" OR NOT file MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${folder})
      list(APPEND sources ${file})
    endforeach()
  endforeach()
  set(ts_files)
  foreach(language IN LISTS glimmox_languages)
    list(APPEND ts_files ${PROJECT_SOURCE_DIR}/translations/${ARG_CATALOG}_${language}.ts)
  endforeach()
  qt_add_translations(${target}
    TS_FILES ${ts_files}
    SOURCES ${sources}
    LUPDATE_OPTIONS -no-obsolete -locations none
)
endfunction()
