# Fails when an include runs against the arrows: the host never includes the application
# (config/, src/), config/ never includes the shell (src/), and the host's display-free part
# (host/api, host/services) never includes a platform layer or the GTK core, nor do the fuzz
# targets, which build on that part alone.
# usage: cmake -DROOT=<native folder> -P include_arrows.cmake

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

if(broken)
  message(FATAL_ERROR "includes against the arrows:\n${broken}")
endif()
