# The media of the program, all from resources/catalogue.tsv:
# - one build rule per file of the Resources folder (clips spoken by espeak-ng, pictures drawn by
#   tools/drawpictures), collected in the target countlark_resources;
# - the accessors of namespace MediaAssets, written into <build>/generated/media at configure
#   time and listed in COUNTLARK_MEDIA_SOURCES.
# Needs COUNTLARK_RESOURCES_DIR and Qt6::Gui.

get_filename_component(_media_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_media_table ${_media_root}/resources/catalogue.tsv)
set(_media_speak ${_media_root}/tools/speakclip.sh)
set(_media_click ${_media_root}/tools/makeclick.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_media_table})

foreach(_tool bash espeak-ng sox lame)
  string(MAKE_C_IDENTIFIER "COUNTLARK_${_tool}" _var)
  find_program(${_var} ${_tool})
  if(NOT ${_var})
    message(FATAL_ERROR "${_tool} is needed to make the program's sound clips")
  endif()
endforeach()

# The accessor name a file name gives: no extension, accented letters as plain letters, and
# nothing but letters, digits and underscores.
function(_media_accessor_name file out)
  string(REGEX REPLACE "\\.[^.]*$" "" name "${file}")
  set(accented à á â ä ã å ç è é ê ë ì í î ï ñ ò ó ô ö õ ù ú û ü ý ÿ
                À Á Â Ä Ã Å Ç È É Ê Ë Ì Í Î Ï Ñ Ò Ó Ô Ö Õ Ù Ú Û Ü Ý)
  set(plain    a a a a a a c e e e e i i i i n o o o o o u u u u y y
               A A A A A A C E E E E I I I I N O O O O O U U U U Y)
  foreach(a p IN ZIP_LISTS accented plain)
    string(REPLACE "${a}" "${p}" name "${name}")
  endforeach()
  string(REGEX REPLACE "[^A-Za-z0-9_]" "" name "${name}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Read the table. Field lists are ";"-separated, so the table must hold no ";".
file(STRINGS ${_media_table} _media_lines ENCODING UTF-8)
set(_media_rows 0)
set(_media_files_lower)
set(_media_accessors)
foreach(_lang fr en de)
  set(_media_count_${_lang} 0)
endforeach()
set(_media_clips)       # set-up order: French, English, German, then the click
set(_media_pictures)
foreach(_line IN LISTS _media_lines)
  if(_line MATCHES "^#" OR _line STREQUAL "")
    continue()
  endif()
  if(_line MATCHES ";")
    message(FATAL_ERROR "catalogue.tsv: no ';' allowed: ${_line}")
  endif()
  string(REPLACE "\t" ";" _f "${_line}")
  list(LENGTH _f _n)
  if(NOT _n EQUAL 9)
    message(FATAL_ERROR "catalogue.tsv: 9 fields expected: ${_line}")
  endif()
  list(GET _f 0 _kind)
  list(GET _f 1 _lang)
  list(GET _f 2 _key)
  list(GET _f 3 _filing)
  list(GET _f 4 _file)
  list(GET _f 5 _acc)
  list(GET _f 6 _speak)
  list(GET _f 7 _width)
  list(GET _f 8 _height)

  _media_accessor_name("${_file}" _expected)
  if(NOT _acc STREQUAL _expected)
    message(FATAL_ERROR "catalogue.tsv: '${_file}' must have the accessor '${_expected}', not '${_acc}'")
  endif()
  string(TOLOWER "${_file}" _lower)
  if(_lower IN_LIST _media_files_lower)
    message(FATAL_ERROR "catalogue.tsv: '${_file}' is there twice (letter case aside)")
  endif()
  if(_acc IN_LIST _media_accessors)
    message(FATAL_ERROR "catalogue.tsv: accessor '${_acc}' is there twice")
  endif()
  list(APPEND _media_files_lower "${_lower}")
  list(APPEND _media_accessors "${_acc}")
  math(EXPR _media_rows "${_media_rows} + 1")

  set(_out "${COUNTLARK_RESOURCES_DIR}/${_file}")
  set(_i ${_media_rows})
  set(_media_${_i}_kind "${_kind}")
  set(_media_${_i}_lang "${_lang}")
  set(_media_${_i}_key "${_key}")
  set(_media_${_i}_filing "${_filing}")
  set(_media_${_i}_file "${_file}")
  set(_media_${_i}_acc "${_acc}")

  if(_kind STREQUAL "number" OR _kind STREQUAL "phrase")
    if(NOT _lang MATCHES "^(fr|en|de)$" OR NOT _filing MATCHES "^[0-9]+$" OR NOT _file MATCHES "\\.mp3$")
      message(FATAL_ERROR "catalogue.tsv: bad clip row: ${_line}")
    endif()
    math(EXPR _media_count_${_lang} "${_media_count_${_lang}} + 1")
    list(APPEND _media_clips ${_i})
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${COUNTLARK_bash} ${_media_speak} ${_lang} "${_speak}" "${_out}"
      DEPENDS ${_media_table} ${_media_speak}
      COMMENT "Speaking ${_file}"
      VERBATIM)
  elseif(_kind STREQUAL "sound")
    list(APPEND _media_clips ${_i})
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${COUNTLARK_bash} ${_media_click} "${_out}"
      DEPENDS ${_media_table} ${_media_click}
      COMMENT "Making ${_file}"
      VERBATIM)
  elseif(_kind STREQUAL "picture")
    if(NOT _width MATCHES "^[0-9]+$" OR NOT _height MATCHES "^[0-9]+$")
      message(FATAL_ERROR "catalogue.tsv: a picture needs its size: ${_line}")
    endif()
    list(APPEND _media_pictures ${_i})
    # The drawing tool needs a GUI application for its fonts, not a screen.
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              $<TARGET_FILE:countlark_drawpictures> ${_acc} ${_width} ${_height} "${_out}"
      DEPENDS ${_media_table} countlark_drawpictures
      COMMENT "Drawing ${_file}"
      VERBATIM)
  else()
    message(FATAL_ERROR "catalogue.tsv: unknown kind '${_kind}': ${_line}")
  endif()
  list(APPEND _media_outputs "${_out}")
endforeach()

if(NOT _media_rows EQUAL 393 OR NOT _media_count_fr EQUAL 128 OR NOT _media_count_en EQUAL 127
   OR NOT _media_count_de EQUAL 127)
  message(FATAL_ERROR "catalogue.tsv: 393 files expected with 128 French, 127 English and 127 "
          "German clips; found ${_media_rows} files, ${_media_count_fr}, ${_media_count_en} and ${_media_count_de}")
endif()

# The drawing tool runs on the build machine only; it is left unsanitised, so that a sanitised
# build does not slow down or fail on the tool's own exit.
set(_draw ${_media_root}/tools/drawpictures)
add_executable(countlark_drawpictures ${_draw}/main.cpp ${_draw}/Drawings.cpp ${_draw}/Drawings.h)
target_link_libraries(countlark_drawpictures PRIVATE Qt6::Gui)
# The keypad picture follows the keypad's own click bands.
target_include_directories(countlark_drawpictures PRIVATE ${_media_root})
foreach(_prop COMPILE_OPTIONS LINK_OPTIONS)
  get_target_property(_opts countlark_drawpictures ${_prop})
  if(_opts)
    list(FILTER _opts EXCLUDE REGEX "sanitize|omit-frame-pointer")
    set_target_properties(countlark_drawpictures PROPERTIES ${_prop} "${_opts}")
  endif()
endforeach()

add_custom_target(countlark_resources ALL DEPENDS ${_media_outputs})

# ---- Accessors -------------------------------------------------------------------------------

set(_lang_index_en 0)
set(_lang_index_fr 1)
set(_lang_index_de 2)
set(_lang_name_en English)
set(_lang_name_fr French)
set(_lang_name_de German)

set(_h "// Generated by cmake/Media.cmake from resources/catalogue.tsv: edit the table, not this file.
#pragma once
#include <span>

#include \"platform/Picture.h\"
#include \"platform/SoundClip.h\"

namespace MediaAssets {

// Pictures: loaded on first success and kept for the whole process; while missing, every call
// tries the file again. Every call returns the same object.
")
set(_cpp "// Generated by cmake/Media.cmake from resources/catalogue.tsv: edit the table, not this file.
#include \"media/MediaAssets.h\"

#include <stdexcept>
#include <string>

#include \"media/ClipAccessor.h\"
#include \"media/PictureAccessor.h\"

namespace MediaAssets {

")

foreach(_i IN LISTS _media_pictures)
  string(APPEND _h "platform::Picture ${_media_${_i}_acc}();\n")
  string(APPEND _cpp "platform::Picture ${_media_${_i}_acc}() {
  static media::PictureAccessor* const accessor = new media::PictureAccessor(\"${_media_${_i}_file}\");
  return accessor->Get();
}
")
endforeach()

string(APPEND _h "
// Clips: the file is tried at the first call only; a clip that failed stays null for the run.
// Every call returns the same object until ReleaseAllClips.
")
list(LENGTH _media_clips _clip_count)
string(APPEND _cpp "
namespace {

// In set-up order: French, English, German, then the click.
constexpr const char* kClipFiles[${_clip_count}] = {
")
set(_index 0)
foreach(_i IN LISTS _media_clips)
  string(APPEND _cpp "    \"${_media_${_i}_file}\",\n")
  set(_media_${_i}_index ${_index})
  math(EXPR _index "${_index} + 1")
endforeach()
string(APPEND _cpp "};

// Never destroyed: ReleaseAllClips empties it at shut-down, and a destructor running after the
// audio output is gone would free sounds too late.
media::ClipSet& Clips() {
  static media::ClipSet* const clips = new media::ClipSet(kClipFiles);
  return *clips;
}

}  // namespace

")
set(_previous_lang "")
foreach(_i IN LISTS _media_clips)
  if(NOT _media_${_i}_lang STREQUAL _previous_lang)
    set(_previous_lang "${_media_${_i}_lang}")
    if(_previous_lang STREQUAL "-")
      string(APPEND _h "\n")
    else()
      string(APPEND _h "\n// ${_lang_name_${_previous_lang}}\n")
    endif()
  endif()
  string(APPEND _h "platform::Sound ${_media_${_i}_acc}();\n")
  string(APPEND _cpp "platform::Sound ${_media_${_i}_acc}() { return Clips().Get(${_media_${_i}_index}); }\n")
endforeach()

string(APPEND _h "
// Empties every clip's cache, in set-up order. The clips stay tried: a later call returns null
// and opens no file.
void ReleaseAllClips();

// A phrase clip of a language, under its key (\"Hello\", \"ClicIci\", ...).
struct PhraseClip {
  const char* key;
  platform::Sound (*accessor)();
};

// The phrase clips of a language (0 English, 1 French, 2 German) in filing order; none for any
// other index.
std::span<const PhraseClip> PhraseClips(int langageIndex);

// The clip of number n (0 to 100) in a language, through its accessor; throws
// std::out_of_range for any other language index or number.
platform::Sound NumberClip(int langageIndex, int n);

}  // namespace MediaAssets
")

string(APPEND _cpp "
void ReleaseAllClips() { Clips().ReleaseAll(); }

namespace {
")
foreach(_lang en fr de)
  # Phrases sorted by their filing place.
  set(_keyed)
  set(_numbers)
  foreach(_i IN LISTS _media_clips)
    if(_media_${_i}_lang STREQUAL _lang)
      if(_media_${_i}_kind STREQUAL "phrase")
        math(EXPR _order "1000 + ${_media_${_i}_filing}")
        list(APPEND _keyed "${_order}:${_i}")
      else()
        math(EXPR _order "1000 + ${_media_${_i}_key}")
        list(APPEND _numbers "${_order}:${_i}")
      endif()
    endif()
  endforeach()
  list(SORT _keyed)
  list(SORT _numbers)
  string(APPEND _cpp "\nconstexpr PhraseClip k${_lang_name_${_lang}}Phrases[] = {\n")
  foreach(_entry IN LISTS _keyed)
    string(REGEX REPLACE "^.*:" "" _i "${_entry}")
    string(APPEND _cpp "    {\"${_media_${_i}_key}\", &${_media_${_i}_acc}},\n")
  endforeach()
  string(APPEND _cpp "};\n\nconstexpr platform::Sound (*k${_lang_name_${_lang}}Numbers[])() = {\n")
  set(_expected_number 0)
  foreach(_entry IN LISTS _numbers)
    string(REGEX REPLACE "^.*:" "" _i "${_entry}")
    if(NOT _media_${_i}_key EQUAL _expected_number)
      message(FATAL_ERROR "catalogue.tsv: the ${_lang} numbers must be 0 to 100, each once")
    endif()
    math(EXPR _expected_number "${_expected_number} + 1")
    string(APPEND _cpp "    &${_media_${_i}_acc},\n")
  endforeach()
  if(NOT _expected_number EQUAL 101)
    message(FATAL_ERROR "catalogue.tsv: the ${_lang} numbers must be 0 to 100, each once")
  endif()
  string(APPEND _cpp "};\n")
endforeach()

string(APPEND _cpp "
}  // namespace

std::span<const PhraseClip> PhraseClips(int langageIndex) {
  switch (langageIndex) {
    case 0: return kEnglishPhrases;
    case 1: return kFrenchPhrases;
    case 2: return kGermanPhrases;
    default: return {};
  }
}

platform::Sound NumberClip(int langageIndex, int n) {
  if (n < 0 || n > 100) throw std::out_of_range(\"no number clip for \" + std::to_string(n));
  switch (langageIndex) {
    case 0: return kEnglishNumbers[n]();
    case 1: return kFrenchNumbers[n]();
    case 2: return kGermanNumbers[n]();
    default: throw std::out_of_range(\"no language \" + std::to_string(langageIndex));
  }
}

}  // namespace MediaAssets
")

# Rewritten only when the text changes, so that a reconfigure does not rebuild the library.
function(_media_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()
set(_gen ${CMAKE_BINARY_DIR}/generated/media)
_media_write_if_changed(${_gen}/MediaAssets.h "${_h}")
_media_write_if_changed(${_gen}/MediaAssets.cpp "${_cpp}")

set(COUNTLARK_MEDIA_SOURCES ${_gen}/MediaAssets.h ${_gen}/MediaAssets.cpp)
