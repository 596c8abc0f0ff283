# What the calculator's programs hold, or the site draws with, that others
# made: for each, one paragraph saying what it is and under which licence,
# and the licence texts that must go with it. The one source of the Debian
# package's copyright file (packaging/), the Windows program's notices
# (windows/) and the site's (web/site/assemble.cmake).
#
#   calc_third_party_notices(FILE HEADER PART...)
#     writes FILE: HEADER, each PART's paragraph, then each PART's licence
#     texts, each under a ==== title ==== line.
#
# PARTs: text_conversion ({fmt} and fast_float, in every program), qt and
# mingw (the Windows program), emscripten and fonts (the site). qt reads
# the licence folders of CALC_QT_LICENSES; text_conversion the copyright
# file of CALC_TEXT_CONVERSION_NOTICE.

set(calc_notice_text_conversion "  {fmt} and fast_float (text to and from numbers), compiled in from the
  headers of Debian's libfmt-dev and libfast-float-dev: the MIT licence,
  {fmt}'s with its exception for compiled code, which needs no notice;
  fast_float's copyright and licence are below.")
set(calc_notice_qt "  Qt 6 (qtbase: Core, Gui, Widgets and the windows platform plugin), with
  the third-party code it bundles, listed below: GNU LGPL version 3. It is
  built for Windows from Debian's source package (apt-get source qt6-base)
  by windows/build-qt.sh; under the LGPL you may rebuild the calculator
  with a changed version of it: its source and scripts are all it takes.")
set(calc_notice_mingw "  The GCC runtime and the MinGW-w64 runtime: GPL version 3 with the GCC
  Runtime Library Exception, and the MinGW-w64 licences (permissive).")
set(calc_notice_emscripten "  Emscripten's C and C++ runtime (musl, LLVM's libc++, libc++abi and
  compiler-rt): the MIT licence and the University of Illinois/NCSA
  Open Source Licence, with LLVM's exceptions.")
set(calc_notice_fonts "  The page draws the display and the keys in two fonts made from Debian's
  fonts, cut down to the characters they show and renamed, as their
  licences ask of changed versions. fonts/display.woff2 (\"Calculadora
  Visor\"): from Inconsolata (fonts-inconsolata), SIL Open Font License
  1.0. fonts/keys.woff2 (\"Calculadora Teclas\"): from Liberation Sans Bold
  (fonts-liberation), GNU GPL version 2 with the font exception; its
  source is Debian's source package (apt-get source fonts-liberation).
  LIBERATION is a trademark of Red Hat, Inc.")

function(calc_notice_append file title text)
  file(APPEND ${file} "\n\n==== ${title} ====\n\n${text}")
endfunction()

function(calc_notice_append_file file title path)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: the notices cannot carry ${title}")
  endif()
  file(READ ${path} text)
  calc_notice_append(${file} "${title}" "${text}")
endfunction()

function(calc_third_party_notices file header)
  set(paragraphs "")
  foreach(part IN LISTS ARGN)
    if(NOT DEFINED calc_notice_${part})
      message(FATAL_ERROR "No third-party notice named ${part}")
    endif()
    string(APPEND paragraphs "\n${calc_notice_${part}}\n")
  endforeach()
  file(WRITE ${file} "${header}\n${paragraphs}")
  foreach(part IN LISTS ARGN)
    if(part STREQUAL "text_conversion")
      calc_notice_append_file(${file} "fast_float (libfast-float-dev/copyright)" ${CALC_TEXT_CONVERSION_NOTICE})
    elseif(part STREQUAL "qt")
      foreach(folder IN LISTS CALC_QT_LICENSES)
        file(GLOB_RECURSE licence_files LIST_DIRECTORIES false ${folder}/*)
        list(SORT licence_files)
        foreach(licence IN LISTS licence_files)
          file(RELATIVE_PATH name ${folder}/.. ${licence})
          calc_notice_append_file(${file} "${name}" ${licence})
        endforeach()
      endforeach()
    elseif(part STREQUAL "emscripten")
      calc_notice_append_file(${file} "musl, the C library" /usr/share/emscripten/system/lib/libc/musl/COPYRIGHT)
      # Of Debian's record of Emscripten's licences (which covers every
      # file of it), what covers the runtime and the JavaScript linked into
      # the site: the paragraph on all its files and the two licences it
      # names.
      set(emscripten /usr/share/doc/emscripten/copyright)
      file(READ ${emscripten} text)
      set(paragraph "[^\n]*(\n[^\n]+)*")
      string(REGEX MATCH "\nFiles:\n \\*\n${paragraph}" all_files "${text}")
      string(REGEX MATCH "\nLicense: Expat\n Permission${paragraph}" expat "${text}")
      string(REGEX MATCH "\nLicense: NCSA~Mozilla\n${paragraph}" ncsa "${text}")
      if(NOT all_files OR NOT expat OR NOT ncsa)
        message(FATAL_ERROR "${emscripten} no longer has Emscripten's own licences where they were")
      endif()
      calc_notice_append(${file} "Emscripten and its runtime (from ${emscripten})" "${all_files}\n${expat}\n${ncsa}\n")
    elseif(part STREQUAL "fonts")
      calc_notice_append_file(${file} "Inconsolata (fonts-inconsolata)" /usr/share/doc/fonts-inconsolata/copyright)
      calc_notice_append_file(${file} "Liberation fonts (fonts-liberation)" /usr/share/doc/fonts-liberation/copyright)
      calc_notice_append_file(${file} "GNU GPL version 2, under which the Liberation fonts are"
        /usr/share/common-licenses/GPL-2)
    endif()
  endforeach()
endfunction()
