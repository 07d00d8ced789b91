# Each library folder and the folders above it, which it must not include.
# Bottom up: device and catalogue (the ground floor; the catalogue's tables
# may use device/, never the reverse), script, jobs, runner, then the two front
# ends ui and cli side by side (neither includes the other), then app. The
# script phase reaches its job through its own ScriptJob interface, so script/
# is below jobs/ and never includes it.
set(layers device catalogue script jobs runner ui cli app)
set(above_device catalogue script jobs runner ui cli app)
set(above_catalogue script jobs runner ui cli app)
set(above_script jobs runner ui cli app)
set(above_jobs runner ui cli app)
set(above_runner ui cli app)
set(above_ui cli app)
set(above_cli ui app)
set(above_app "")

set(problems "")
foreach(layer ${layers})
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(upper ${above_${layer}})
    foreach(source ${sources})
      file(STRINGS ${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"${upper}/")
      if(hits)
        string(APPEND problems "${source}: ${hits}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "includes that point upwards:\n${problems}")
endif()
