# Every file of a floor includes only its own floor's headers and those of
# the floors below it; a public header (include/velmora1/) includes only
# public headers. Run as a test:
#   cmake -DSOURCE_DIR=DIR -P FloorIncludes.cmake
# It lists every include that breaks a seam and fails, or says how many
# includes it checked.
cmake_minimum_required(VERSION 3.20)

# ---- the floors, lowest first. A unit is a floor's part: folders (with
# their subfolders), single files, and FOLDER/*.h for the headers right in a
# folder, relative to the source root. Units of
# one floor are siblings: they do not include each other unless listed
# below. tests/, bench/ and fuzz/ stand on no floor and may include anything.
set(velmora_units "")
macro(velmora_unit name floor)
  list(APPEND velmora_units ${name})
  set(velmora_floor_${name} ${floor})
  set(velmora_members_${name} ${ARGN})
  set(velmora_also_${name} "")
  set(velmora_only_${name} "")
endmacro()
velmora_unit(interfaces 0 include/velmora1/host host)
velmora_unit(control    1 core layout render input)
velmora_unit(hostkit    1 include/velmora1/hostkit hostkit)
velmora_unit(files      2 files)
velmora_unit(raster     3 raster)
velmora_unit(forms      4 forms)
velmora_unit(headless   5 hosts/headless include/velmora1/headless)
velmora_unit(embedded   5 hosts/embedded include/velmora1/embedded)
velmora_unit(x11        5 hosts/x11 include/velmora1/x11)
velmora_unit(runtime    5 runtime include/velmora1/runtime)
velmora_unit(library    5 library)
# The application's headers lie right in include/velmora1 (Bar.h, Skin.h).
velmora_unit(bar        6 bar include/velmora1/*.h)
velmora_unit(widgets    7 widgets include/velmora1/qt include/velmora1/gtk)
velmora_unit(script     8 script)
velmora_unit(record     8 record)
velmora_unit(programs   8 programs)

# ---- the edges between siblings.
# The embedded host keeps its bar on the headless host's window tree.
set(velmora_also_embedded headless)
# Velmora1.ocx forwards its entry points to the runtime.
set(velmora_also_library runtime)
# The recorder writes scripts; the programs run the script and the recorder.
set(velmora_also_record script)
set(velmora_also_programs script record)

# ---- units only some of those above may include. The control is included
# by what makes and drives one; every host sees it through the interfaces
# alone, and the widgets through the bar.
set(velmora_only_control bar library script record programs)

# The unit of a path relative to the source root: the one with the longest
# member the path lies in; empty for none.
function(velmora_unit_of path out)
  set(best "")
  set(best_length 0)
  foreach(unit ${velmora_units})
    foreach(member ${velmora_members_${unit}})
      string(LENGTH "${member}" length)
      if(member MATCHES "^(.*)/\\*\\.h$")
        string(REGEX MATCH "^${CMAKE_MATCH_1}/[^/]+\\.h$" inside "${path}")
      else()
        set(inside "")
        if(path STREQUAL member OR path MATCHES "^${member}/")
          set(inside yes)
        endif()
      endif()
      if(inside AND length GREATER best_length)
        set(best ${unit})
        set(best_length ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The path (relative to the source root) an include line of FILE names, or
# "" for a header from outside the tree (<vector>, <QWidget>, <X11/Xlib.h>).
# A quoted name is looked up beside the file first, then from the root.
function(velmora_included_path root file line out)
  string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*)[\">].*$" "\\1" name "${line}")
  set(path "")
  if(name MATCHES "^velmora1/")
    set(path include/${name})
  elseif(line MATCHES "\"")
    get_filename_component(folder ${file} DIRECTORY)
    if(EXISTS ${root}/${folder}/${name})
      set(path ${folder}/${name})
    else()
      set(path ${name})
    endif()
  endif()
  if(path)
    cmake_path(NORMAL_PATH path)
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Appends to VIOLATIONS the includes of one file that break a seam.
function(velmora_check_file root file unit)
  file(STRINGS ${root}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(found "")
  set(checked 0)
  foreach(line ${includes})
    velmora_included_path(${root} ${file} "${line}" target)
    if(NOT target)
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    string(STRIP "${line}" shown)
    velmora_unit_of(${target} target_unit)
    if(NOT target_unit)
      list(APPEND found "${file}: ${shown}: a header on no floor of the tree")
      continue()
    endif()
    if(file MATCHES "^include/" AND NOT target MATCHES "^include/")
      list(APPEND found "${file}: ${shown}: a public header includes a header that is not installed")
      continue()
    endif()
    if(target_unit STREQUAL unit)
      continue()
    endif()
    if(velmora_only_${target_unit} AND NOT unit IN_LIST velmora_only_${target_unit})
      list(APPEND found "${file}: ${shown}: ${unit} may not include ${target_unit}")
    elseif(NOT velmora_floor_${target_unit} LESS velmora_floor_${unit} AND NOT target_unit IN_LIST velmora_also_${unit})
      list(APPEND found "${file}: ${shown}: ${unit} (floor ${velmora_floor_${unit}}) includes ${target_unit} (floor ${velmora_floor_${target_unit}})")
    endif()
  endforeach()
  set(violations ${violations} ${found} PARENT_SCOPE)
  math(EXPR total "${total} + ${checked}")
  set(total ${total} PARENT_SCOPE)
endfunction()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=DIR -P FloorIncludes.cmake")
endif()
set(violations "")
set(total 0)
set(files_seen 0)
foreach(unit ${velmora_units})
  foreach(member ${velmora_members_${unit}})
    if(member MATCHES "\\*")
      file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${member})
    elseif(IS_DIRECTORY ${SOURCE_DIR}/${member})
      file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
           ${SOURCE_DIR}/${member}/*.h ${SOURCE_DIR}/${member}/*.hpp ${SOURCE_DIR}/${member}/*.cpp ${SOURCE_DIR}/${member}/*.c)
    elseif(EXISTS ${SOURCE_DIR}/${member})
      set(sources ${member})
    else()
      continue()
    endif()
    foreach(file ${sources})
      # A file inside a member of another unit (include/velmora1/qt inside
      # include/velmora1) belongs to that one.
      velmora_unit_of(${file} owner)
      if(owner STREQUAL unit)
        velmora_check_file(${SOURCE_DIR} ${file} ${unit})
        math(EXPR files_seen "${files_seen} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

# A public header belongs to a floor like every other file.
file(GLOB_RECURSE public_headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/include/*)
foreach(file ${public_headers})
  velmora_unit_of(${file} owner)
  if(NOT owner)
    list(APPEND violations "${file}: a public header on no floor")
  endif()
endforeach()

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "the floors are broken in ${count} places:\n  ${listed}")
endif()
message(STATUS "${total} includes of ${files_seen} files keep to the floors")
