# The embedded fonts: three faces of Jost (SIL Open Font License 1.1), taken from
# a pinned npm package at configure time. The package tarball is checked against
# its SHA-256 and kept in a cache folder, so a second configure fetches nothing;
# an offline build works once the tarball is placed in that folder.
set(NIMBOLUX_FONT_PACKAGE "@expo-google-fonts/jost")
set(NIMBOLUX_FONT_VERSION "0.4.2")
set(NIMBOLUX_FONT_TARBALL "expo-google-fonts-jost-${NIMBOLUX_FONT_VERSION}.tgz")
set(NIMBOLUX_FONT_SHA256
    "6aa94ee629e47fb1fcf52fb4b2049c2992bed97e63fe101ffaa685dcd7999e7c")
set(NIMBOLUX_FONT_CACHE_DIR "${CMAKE_BINARY_DIR}/_font-cache" CACHE PATH
    "Folder that keeps the font package tarball between configures")

# Files taken from the package, as <path in the tarball>=<name in the resources>.
set(_nimbolux_font_files
    "package/300Light/Jost_300Light.ttf=Jost-Light.ttf"
    "package/400Regular/Jost_400Regular.ttf=Jost-Regular.ttf"
    "package/900Black/Jost_900Black.ttf=Jost-Black.ttf"
    "package/LICENSE_FONT=OFL.txt")

function(_nimbolux_font_tarball_ok path result)
  set(ok FALSE)
  if(EXISTS "${path}")
    file(SHA256 "${path}" actual)
    if(actual STREQUAL NIMBOLUX_FONT_SHA256)
      set(ok TRUE)
    endif()
  endif()
  set(${result} ${ok} PARENT_SCOPE)
endfunction()

function(_nimbolux_fetch_font_tarball tarball)
  find_program(NIMBOLUX_NPM npm)
  if(NOT NIMBOLUX_NPM)
    message(FATAL_ERROR "npm is needed to fetch ${NIMBOLUX_FONT_PACKAGE}; install it "
                        "(scripts/install-deps) or put ${NIMBOLUX_FONT_TARBALL} into "
                        "NIMBOLUX_FONT_CACHE_DIR (${NIMBOLUX_FONT_CACHE_DIR})")
  endif()
  set(staging "${NIMBOLUX_FONT_CACHE_DIR}/staging")
  file(REMOVE_RECURSE "${staging}")
  file(MAKE_DIRECTORY "${staging}")
  message(STATUS "Fetching ${NIMBOLUX_FONT_PACKAGE}@${NIMBOLUX_FONT_VERSION}")
  execute_process(
    COMMAND "${NIMBOLUX_NPM}" pack "${NIMBOLUX_FONT_PACKAGE}@${NIMBOLUX_FONT_VERSION}"
            --pack-destination "${staging}" --silent
    WORKING_DIRECTORY "${staging}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  set(fetched "${staging}/${NIMBOLUX_FONT_TARBALL}")
  if(NOT status EQUAL 0 OR NOT EXISTS "${fetched}")
    message(FATAL_ERROR "npm pack ${NIMBOLUX_FONT_PACKAGE}@${NIMBOLUX_FONT_VERSION} "
                        "failed (${status}): ${errors}")
  endif()
  _nimbolux_font_tarball_ok("${fetched}" ok)
  if(NOT ok)
    file(SHA256 "${fetched}" actual)
    message(FATAL_ERROR "${NIMBOLUX_FONT_TARBALL} has SHA-256 ${actual}, "
                        "expected ${NIMBOLUX_FONT_SHA256}")
  endif()
  file(RENAME "${fetched}" "${tarball}")
  file(REMOVE_RECURSE "${staging}")
endfunction()

# nimbolux_fetch_fonts(<dir> <files-var>): puts the font files into <dir> and
# sets <files-var> to their full paths.
function(nimbolux_fetch_fonts dir files_var)
  # The stamp names the tarball the files came from, so a new pin re-extracts.
  set(stamp "${dir}/source.sha256")
  set(missing TRUE)
  if(EXISTS "${stamp}")
    file(READ "${stamp}" extracted_from)
    if(extracted_from STREQUAL NIMBOLUX_FONT_SHA256)
      set(missing FALSE)
    endif()
  endif()
  set(outputs "")
  foreach(entry IN LISTS _nimbolux_font_files)
    string(REGEX REPLACE "^.*=" "" name "${entry}")
    list(APPEND outputs "${dir}/${name}")
    if(NOT EXISTS "${dir}/${name}")
      set(missing TRUE)
    endif()
  endforeach()

  if(missing)
    set(tarball "${NIMBOLUX_FONT_CACHE_DIR}/${NIMBOLUX_FONT_TARBALL}")
    _nimbolux_font_tarball_ok("${tarball}" ok)
    if(NOT ok)
      file(MAKE_DIRECTORY "${NIMBOLUX_FONT_CACHE_DIR}")
      _nimbolux_fetch_font_tarball("${tarball}")
    endif()
    set(unpacked "${dir}/unpacked")
    file(REMOVE_RECURSE "${unpacked}")
    set(patterns "")
    foreach(entry IN LISTS _nimbolux_font_files)
      string(REGEX REPLACE "=.*$" "" inner "${entry}")
      list(APPEND patterns "${inner}")
    endforeach()
    file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpacked}" PATTERNS ${patterns})
    foreach(entry IN LISTS _nimbolux_font_files)
      string(REGEX REPLACE "=.*$" "" inner "${entry}")
      string(REGEX REPLACE "^.*=" "" name "${entry}")
      if(NOT EXISTS "${unpacked}/${inner}")
        message(FATAL_ERROR "${NIMBOLUX_FONT_TARBALL} lacks ${inner}")
      endif()
      file(COPY_FILE "${unpacked}/${inner}" "${dir}/${name}")
    endforeach()
    file(REMOVE_RECURSE "${unpacked}")
    file(WRITE "${stamp}" "${NIMBOLUX_FONT_SHA256}")
  endif()
  set(${files_var} ${outputs} PARENT_SCOPE)
endfunction()
