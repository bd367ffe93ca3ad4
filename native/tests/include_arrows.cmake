# Fails when an include runs against the arrows: the host never includes the application
# (config/, src/), config/ never includes the shell (src/), and the host's display-free part
# (host/api, host/services) never includes a platform layer or the GTK core, nor do the fuzz
# targets, which build on that part alone. Nor may includes run in a circle: a file's header
# and source count as one unit, and no unit may reach itself through the units it includes.
# usage: cmake -DROOT=<native folder> -P include_arrows.cmake

cmake_policy(SET CMP0057 NEW)

set(rules
  "host/api|config/ src/ host/core/ host/platform/ host/windows/ host/services/"
  "host/services|config/ src/ host/core/ host/platform/ host/windows/"
  "host/core|config/ src/"
  "host/platform|config/ src/"
  "host/windows|config/ src/ host/core/ host/platform/"
  "config|src/ host/core/ host/platform/ host/windows/"
  "fuzz|config/ src/ host/core/ host/platform/ host/windows/")

set(broken "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE " " ";" forbidden "${forbidden}")
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
      foreach(prefix IN LISTS forbidden)
        if(line MATCHES "\"${prefix}")
          file(RELATIVE_PATH shown "${ROOT}" "${file}")
          string(APPEND broken "  ${shown}: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

# ----- circles -----
# Each unit's includes among the units, then units that include none left are taken away until
# nothing changes; whatever remains lies on a circle or leads into one.
file(GLOB_RECURSE all_files "${ROOT}/*.h" "${ROOT}/*.cpp")
set(units "")
foreach(file IN LISTS all_files)
  file(RELATIVE_PATH relative "${ROOT}" "${file}")
  string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${relative}")
  string(MAKE_C_IDENTIFIER "${unit}" key)
  list(APPEND units "${unit}")
  get_filename_component(folder "${file}" DIRECTORY)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" target "${line}")
    if(EXISTS "${ROOT}/${target}")
      set(included "${ROOT}/${target}")
    else()
      get_filename_component(included "${folder}/${target}" ABSOLUTE)
    endif()
    if(NOT EXISTS "${included}")
      continue()
    endif()
    file(RELATIVE_PATH included "${ROOT}" "${included}")
    string(REGEX REPLACE "\\.(h|cpp)$" "" included "${included}")
    if(NOT included STREQUAL unit)
      list(APPEND uses_${key} "${included}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES units)
set(remaining "${units}")
set(changed TRUE)
while(changed)
  set(changed FALSE)
  set(kept "")
  foreach(unit IN LISTS remaining)
    string(MAKE_C_IDENTIFIER "${unit}" key)
    set(leads_on FALSE)
    foreach(used IN LISTS uses_${key})
      if(used IN_LIST remaining)
        set(leads_on TRUE)
        break()
      endif()
    endforeach()
    if(leads_on)
      list(APPEND kept "${unit}")
    else()
      set(changed TRUE)
    endif()
  endforeach()
  set(remaining "${kept}")
endwhile()
foreach(unit IN LISTS remaining)
  string(MAKE_C_IDENTIFIER "${unit}" key)
  set(circle_uses "")
  foreach(used IN LISTS uses_${key})
    if(used IN_LIST remaining)
      list(APPEND circle_uses "${used}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES circle_uses)
  list(JOIN circle_uses ", " shown)
  string(APPEND broken "  ${unit} (.h/.cpp) is on or leads into a circle through: ${shown}\n")
endforeach()

if(broken)
  message(FATAL_ERROR "includes against the arrows:\n${broken}")
endif()
