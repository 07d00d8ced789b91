# Each library folder and the folders above it, which it must not include:
# device <- script <- jobs <- catalogue <- runner <- ui <- app. The script phase
# reaches its job through its own ScriptJob interface, so script/ is below
# jobs/ and never includes it.
set(above_device script jobs catalogue runner ui app cli)
set(above_script jobs catalogue runner ui app cli)
set(above_jobs catalogue runner ui app cli)
set(above_catalogue runner ui app cli)
set(above_runner ui app cli)
set(above_ui app)

set(problems "")
foreach(layer device script jobs catalogue runner ui)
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
