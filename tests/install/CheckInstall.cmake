# Installs the build into a fresh prefix and checks it is a proper desktop
# application there: the game, its desktop entry with the sign-in scheme, the
# icon at every standard size, the AppStream metadata, and both validators.
#   cmake -DBUILD_DIR=… -DWORK_DIR=… -P CheckInstall.cmake
foreach(tool desktop-file-validate appstreamcli)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message("SKIPPED: ${tool} is not installed (Debian packages desktop-file-utils and appstream)")
    return()
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(desktop ${prefix}/share/applications/com.zelto.Vornabel.desktop)
set(metainfo ${prefix}/share/metainfo/com.zelto.Vornabel.metainfo.xml)
foreach(file ${prefix}/bin/vornabel ${desktop} ${metainfo} ${prefix}/share/vornabel/splash/SplashScreen.png)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The entry starts the installed game with the link, takes the sign-in scheme, and
# names the class Qt gives the window on X11 (the application's name), so a dock
# matches the window to the entry's icon.
file(READ ${desktop} entry)
foreach(line "MimeType=x-scheme-handler/com.zelto.vornabel.auth;" "Icon=com.zelto.Vornabel"
             "Exec=${prefix}/bin/vornabel %u" "StartupWMClass=Vornabel")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks the line '${line}':\n${entry}")
  endif()
endforeach()

# Every standard size is a PNG of that size.
foreach(size 16 24 32 48 64 128 256 512)
  set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/com.zelto.Vornabel.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no ${size} pixel icon: ${icon}")
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is not a ${size} × ${size} PNG (${width} × ${height})")
  endif()
endforeach()

execute_process(COMMAND ${found_desktop-file-validate} ${desktop}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate refuses the entry:\n${output}")
endif()
execute_process(COMMAND ${found_appstreamcli} validate --no-net --pedantic ${metainfo}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli refuses the metadata:\n${output}")
endif()
message("installed and valid:\n${output}")
file(REMOVE_RECURSE ${WORK_DIR})
