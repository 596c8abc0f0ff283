# Makes the site: puts what the build adds to the page (web/page/) in
# ADDED: the faces' tables as data (face-data), the engine's module, the
# fonts subset to what the display and the keys draw, the icons from the
# desktop icon and the licences; then web/site/make_site.mjs adds the faces'
# data to them and writes the page and all that into SITE.
set(page ${SOURCE_ROOT}/web/page)
file(REMOVE_RECURSE ${ADDED})
file(MAKE_DIRECTORY ${ADDED}/fonts)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${failed}): ${command}")
  endif()
endfunction()

execute_process(COMMAND ${NODE} ${FACE_DATA} OUTPUT_FILE ${FACE_JSON} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "face-data failed (${failed})")
endif()
file(COPY ${ENGINE_JS} ${ENGINE_WASM} DESTINATION ${ADDED})

# The characters the fonts keep: what the display can show (the engine's
# alphabet and the "…" of a cut number), and the keys' labels.
file(READ ${FACE_JSON} face)
string(JSON display_text GET "${face}" display_alphabet)
string(APPEND display_text "…")
string(JSON keys LENGTH "${face}" keys)
math(EXPR last "${keys} - 1")
set(key_text "")
foreach(k RANGE ${last})
  string(JSON label GET "${face}" keys ${k} label)
  string(APPEND key_text "${label}")
endforeach()
set(subset ${SOURCE_ROOT}/web/site/subset_font.py)
run(${PYTHON} ${subset} /usr/share/fonts/truetype/inconsolata/Inconsolata.otf ${display_text}
  "Calculadora Visor" ${ADDED}/fonts/display.woff2)
run(${PYTHON} ${subset} /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf ${key_text}
  "Calculadora Teclas" ${ADDED}/fonts/keys.woff2)

# The icons: the desktop icon as it is, and on the display's near-black,
# full bleed, for systems that cut icons to their own shapes (the maskable
# one keeps the calculator inside the middle 80 %) and for iOS.
set(icon ${SOURCE_ROOT}/desktop/calculadora-financeira.svg)
file(COPY_FILE ${icon} ${ADDED}/icon.svg)
run(${RSVG_CONVERT} -w 192 -h 192 ${icon} -o ${ADDED}/icon-192.png)
run(${RSVG_CONVERT} -w 512 -h 512 ${icon} -o ${ADDED}/icon-512.png)
file(READ ${icon} drawing)
string(FIND "${drawing}" "<svg" start)
string(SUBSTRING "${drawing}" ${start} -1 drawing)
string(REPLACE "width=\"128\" height=\"128\"" "x=\"80\" y=\"80\" width=\"352\" height=\"352\"" inner "${drawing}")
if(inner STREQUAL drawing)
  message(FATAL_ERROR "${icon} is no longer 128 by 128: the maskable icon needs its new size")
endif()
set(maskable ${ADDED}/../maskable-icon.svg)
string(JSON ground GET "${face}" look display_color)
file(WRITE ${maskable} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">
<rect width=\"512\" height=\"512\" fill=\"${ground}\"/>
${inner}</svg>
")
run(${RSVG_CONVERT} -w 512 -h 512 ${maskable} -o ${ADDED}/icon-maskable-512.png)
run(${RSVG_CONVERT} -w 180 -h 180 ${maskable} -o ${ADDED}/apple-touch-icon.png)
# Flat colours need no more than a palette: half the bytes, as the eye sees
# them.
foreach(png icon-192 icon-512 icon-maskable-512 apple-touch-icon)
  run(${PNGQUANT} --quality=90-100 --speed 1 --strip --force --output ${ADDED}/${png}.png ${ADDED}/${png}.png)
  run(${OPTIPNG} -quiet -o5 -strip all ${ADDED}/${png}.png)
endforeach()

# The licences: the calculator's, and what is linked into the engine's
# WebAssembly or drawn with, with every licence text that came with it.
configure_file(${SOURCE_ROOT}/LICENSE ${ADDED}/LICENSE.txt COPYONLY)
include(${SOURCE_ROOT}/packaging/third_party_notices.cmake)
set(CALC_TEXT_CONVERSION_NOTICE ${TEXT_CONVERSION_NOTICE})
calc_third_party_notices(${ADDED}/THIRD-PARTY-NOTICES.txt "Calculadora Financeira ${VERSION} on the web

The calculator itself is under the MIT licence (LICENSE.txt). Its whole
source, with the scripts that build this site, is published at ${HOMEPAGE}.

engine.wasm contains, compiled into it, and the page draws with:"
  text_conversion emscripten fonts)

run(${NODE} ${SOURCE_ROOT}/web/site/make_site.mjs ${FACE_JSON} ${page} ${ADDED} ${SITE} ${VERSION})
