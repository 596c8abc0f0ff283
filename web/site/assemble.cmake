# Makes the site in STAGE, then puts it in SITE: the page from make-page and
# web/page/, the engine's module, the fonts subset to what the display and
# the keys draw, the icons from the desktop icon, the licences, and last the
# service worker, which lists every other file and is versioned by them all.
set(page ${SOURCE_ROOT}/web/page)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/fonts)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${failed}): ${command}")
  endif()
endfunction()

run(${NODE} ${MAKE_PAGE} ${page} ${STAGE})
file(COPY ${page}/main.js ${page}/display.js ${page}/display-menu.js ${page}/keypad.js ${page}/notice.js ${page}/session.js
  ${ENGINE_JS} ${ENGINE_WASM} DESTINATION ${STAGE})

# The characters the fonts keep, from make-page: what the display can show
# (the engine's alphabet and the "…" of a cut number), and the keys' labels.
foreach(what display key)
  execute_process(COMMAND ${NODE} ${MAKE_PAGE} --${what}-characters OUTPUT_VARIABLE ${what}_text
    RESULT_VARIABLE failed)
  string(REGEX REPLACE "\n$" "" ${what}_text "${${what}_text}")  # Node's console ends the line
  if(failed OR ${what}_text STREQUAL "")
    message(FATAL_ERROR "make-page gave no ${what} characters")
  endif()
endforeach()
set(subset ${SOURCE_ROOT}/web/site/subset_font.py)
run(${PYTHON} ${subset} /usr/share/fonts/truetype/inconsolata/Inconsolata.otf ${display_text}
  "Calculadora Visor" ${STAGE}/fonts/display.woff2)
run(${PYTHON} ${subset} /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf ${key_text}
  "Calculadora Teclas" ${STAGE}/fonts/keys.woff2)

# The icons: the desktop icon as it is, and on the window's background,
# full bleed, for systems that cut icons to their own shapes (the maskable
# one keeps the calculator inside the middle 80 %) and for iOS.
set(icon ${SOURCE_ROOT}/desktop/calculadora-financeira.svg)
file(COPY_FILE ${icon} ${STAGE}/icon.svg)
run(${RSVG_CONVERT} -w 192 -h 192 ${icon} -o ${STAGE}/icon-192.png)
run(${RSVG_CONVERT} -w 512 -h 512 ${icon} -o ${STAGE}/icon-512.png)
file(READ ${icon} drawing)
string(FIND "${drawing}" "<svg" start)
string(SUBSTRING "${drawing}" ${start} -1 drawing)
string(REPLACE "width=\"128\" height=\"128\"" "x=\"80\" y=\"80\" width=\"352\" height=\"352\"" inner "${drawing}")
if(inner STREQUAL drawing)
  message(FATAL_ERROR "${icon} is no longer 128 by 128: the maskable icon needs its new size")
endif()
set(maskable ${STAGE}/../maskable-icon.svg)
file(WRITE ${maskable} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">
<rect width=\"512\" height=\"512\" fill=\"#1a1a1a\"/>
${inner}</svg>
")
run(${RSVG_CONVERT} -w 512 -h 512 ${maskable} -o ${STAGE}/icon-maskable-512.png)
run(${RSVG_CONVERT} -w 180 -h 180 ${maskable} -o ${STAGE}/apple-touch-icon.png)
# Flat colours need no more than a palette: half the bytes, as the eye sees
# them.
foreach(png icon-192 icon-512 icon-maskable-512 apple-touch-icon)
  run(${PNGQUANT} --quality=90-100 --speed 1 --strip --force --output ${STAGE}/${png}.png ${STAGE}/${png}.png)
  run(${OPTIPNG} -quiet -o5 -strip all ${STAGE}/${png}.png)
endforeach()

# The licences: the calculator's, and what is linked into the engine's
# WebAssembly or drawn with, with every licence text that came with it.
configure_file(${SOURCE_ROOT}/LICENSE ${STAGE}/LICENSE.txt COPYONLY)
include(${SOURCE_ROOT}/packaging/third_party_notices.cmake)
set(CALC_TEXT_CONVERSION_NOTICE ${TEXT_CONVERSION_NOTICE})
calc_third_party_notices(${STAGE}/THIRD-PARTY-NOTICES.txt "Calculadora Financeira ${VERSION} on the web

The calculator itself is under the MIT licence (LICENSE.txt). Its whole
source, with the scripts that build this site, is published at ${HOMEPAGE}.

engine.wasm contains, compiled into it, and the page draws with:"
  text_conversion emscripten fonts)

# The service worker: what the calculator needs to open and work without a
# network, the page's address first (index.html is the same file, not kept
# twice). The licences and the PNG icons (for installing and the home
# screen) are kept once asked for; _headers is the host's. The version comes
# from every file's contents.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
set(listed "\"./\"")
set(hashes "")
set(kept 1)
foreach(file IN LISTS files)
  file(SHA256 ${STAGE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(NOT file MATCHES "^(index\\.html|_headers|LICENSE\\.txt|THIRD-PARTY-NOTICES\\.txt|.*\\.png)$")
    string(APPEND listed ",\n  \"${file}\"")
    math(EXPR kept "${kept} + 1")
  endif()
endforeach()
file(READ ${page}/sw.js worker)
string(SHA256 site_hash "${hashes}${worker}")
string(SUBSTRING ${site_hash} 0 16 site_version)
string(REPLACE "{{version}}" "${VERSION}-${site_version}" worker "${worker}")
string(REPLACE "{{files}}" "[\n  ${listed}\n]" worker "${worker}")
file(WRITE ${STAGE}/sw.js "${worker}")

file(REMOVE_RECURSE ${SITE})
file(COPY ${STAGE}/ DESTINATION ${SITE})
list(LENGTH files count)
math(EXPR count "${count} + 1")
message(STATUS "The site: ${count} files in ${SITE}, ${kept} of them kept for use offline")
