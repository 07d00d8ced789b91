cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

# Each library folder and the folders above it, which it must neither include
# nor borrow translation contexts from. Bottom up: device and catalogue (the
# ground floor; the catalogue's tables may use device/, never the reverse);
# format (the file formats); script; report (what is said about a dump: it
# knows no job) and jobs, which may use it; runner; then the two front ends
# ui and cli side by side (neither uses the other); then app. The script
# phase reaches its job through its own ScriptJob interface, so script/ is
# below jobs/ and never includes it.
set(layers device catalogue format script report jobs runner ui cli app)
set(above_device catalogue format script report jobs runner ui cli app)
set(above_catalogue format script report jobs runner ui cli app)
set(above_format script report jobs runner ui cli app)
set(above_script report jobs runner ui cli app)
set(above_report script jobs runner ui cli app)
set(above_jobs runner ui cli app)
set(above_runner ui cli app)
set(above_ui cli app)
set(above_cli ui app)
set(above_app "")

# Every translation context and the layer that owns it: a class's context
# belongs to the folder of the class, "QObject" to the script phase's general
# lines, "JobRunner" to the runner's messages. A text is translated in the
# context of the layer that issues it, so a lower layer that names a higher
# layer's context (or a front end the other's) has taken words that are not its
# own. A context missing here fails too: add it with its owner.
set(owner_TabDialog app)
set(owner_MainTab ui)
set(owner_FirmwareUpdateTab ui)
set(owner_TabAbout ui)
set(owner_UpdateThread ui)
set(owner_DumpPictures ui)
set(owner_Cli cli)
set(owner_JobRunner runner)
set(owner_FamicomThread jobs)
set(owner_DumpCheck report)
set(owner_DumpReport report)
set(owner_Settings catalogue)
set(owner_QObject script)

set(space "[ \t\r\n]*")
set(name "[A-Za-z_][A-Za-z0-9_]*")

# A class whose tr() texts go to another name: class X { Q_DECLARE_TR_FUNCTIONS(Y) }.
foreach(layer ${layers})
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source ${sources})
    file(READ ${source} text)
    string(REGEX MATCHALL "class${space}${name}[^;{]*\\{${space}Q_DECLARE_TR_FUNCTIONS\\(${space}${name}" calls "${text}")
    foreach(call ${calls})
      string(REGEX REPLACE "^class${space}(${name}).*" "\\1" class "${call}")
      string(REGEX REPLACE ".*\\(${space}(${name})$" "\\1" context "${call}")
      set(context_of_${class} ${context})
    endforeach()
  endforeach()
endforeach()

set(problems "")
foreach(layer ${layers})
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH shown ${ROOT} ${source})

    foreach(upper ${above_${layer}})
      file(STRINGS ${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"${upper}/")
      if(hits)
        string(APPEND problems "${shown}: includes ${upper}/: ${hits}\n")
      endif()
    endforeach()

    # Squirrel stays inside script/: its headers, and script/'s own headers
    # that carry its types, are included nowhere else.
    if(NOT layer STREQUAL "script")
      file(STRINGS ${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](squirrel\.h|sqstd[a-z]*\.h|script/vm\.h|script/natives\.h)[>\"]")
      if(hits)
        string(APPEND problems "${shown}: includes Squirrel or a header private to script/: ${hits}\n")
      endif()
    endif()

    # The contexts the file names: translate("X", ...) (over line breaks too),
    # the QT_TRANSLATE_NOOP macros, X::tr(...), and the classes that declare
    # a context of their own (Q_DECLARE_TR_FUNCTIONS, Q_OBJECT).
    file(READ ${source} text)
    set(used "")
    string(REGEX MATCHALL "(translate|QT_TRANSLATE_NOOP3?|QT_TRANSLATE_NOOP_UTF8)\\(${space}\"${name}\"" calls "${text}")
    foreach(call ${calls})
      string(REGEX REPLACE ".*\"(${name})\"$" "\\1" context "${call}")
      list(APPEND used ${context})
    endforeach()
    string(REGEX MATCHALL "${name}::tr(Utf8)?\\(" calls "${text}")
    foreach(call ${calls})
      string(REGEX REPLACE "::tr(Utf8)?\\($" "" context "${call}")
      if(DEFINED context_of_${context})
        set(context ${context_of_${context}})
      endif()
      list(APPEND used ${context})
    endforeach()
    set(declared "")
    string(REGEX MATCHALL "Q_DECLARE_TR_FUNCTIONS\\(${space}${name}${space}\\)" calls "${text}")
    foreach(call ${calls})
      string(REGEX REPLACE "Q_DECLARE_TR_FUNCTIONS\\(${space}(${name})${space}\\)" "\\1" context "${call}")
      list(APPEND declared ${context})
    endforeach()
    string(REGEX MATCHALL "class${space}${name}[^;{]*\\{${space}Q_OBJECT" calls "${text}")
    foreach(call ${calls})
      string(REGEX REPLACE "^class${space}(${name}).*" "\\1" context "${call}")
      # Only classes that show texts are contexts; the others are not mapped.
      if(DEFINED owner_${context})
        list(APPEND declared ${context})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES used)

    foreach(context ${used} ${declared})
      if(NOT DEFINED owner_${context})
        string(APPEND problems "${shown}: translation context ${context} has no owning layer in this check\n")
      endif()
    endforeach()
    foreach(context ${used})
      if(DEFINED owner_${context} AND owner_${context} IN_LIST above_${layer})
        string(APPEND problems
          "${shown}: uses the translation context ${context} of ${owner_${context}}/, a layer above or beside ${layer}/\n")
      endif()
    endforeach()
    foreach(context ${declared})
      if(DEFINED owner_${context} AND NOT owner_${context} STREQUAL layer)
        string(APPEND problems
          "${shown}: declares the translation context ${context}, which belongs to ${owner_${context}}/\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "layer rule broken:\n${problems}")
endif()
