# The Windows resources every program carries: its icon, version information in Bulgarian and
# an application manifest (per-monitor DPI aware, run as the invoking user).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ORVANTA_RC_COMPANY "Orvanta")
set(ORVANTA_ICON_SIZES 16 24 32 48 64 128 256)

# The two icons, packed from the same pictures the Linux menus use.
foreach(app Orvanta OrvantaTeacher)
    set(pictures "")
    foreach(size ${ORVANTA_ICON_SIZES})
        list(APPEND pictures
             ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor/${size}x${size}/apps/bg.orvanta.${app}.png)
    endforeach()
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/windows/${app}.ico
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/make_ico.py
                ${CMAKE_BINARY_DIR}/windows/${app}.ico ${pictures}
        DEPENDS ${pictures} ${CMAKE_CURRENT_LIST_DIR}/make_ico.py
        VERBATIM)
endforeach()
add_custom_target(orvanta_windows_icons
    DEPENDS ${CMAKE_BINARY_DIR}/windows/Orvanta.ico ${CMAKE_BINARY_DIR}/windows/OrvantaTeacher.ico)

# orvanta_windows_resources(TARGET ICON DESCRIPTION): ICON is Orvanta or OrvantaTeacher.
function(orvanta_windows_resources target icon description)
    set(ORVANTA_RC_PROGRAM ${target})
    set(ORVANTA_RC_DESCRIPTION "${description}")
    set(ORVANTA_RC_ICON ${CMAKE_BINARY_DIR}/windows/${icon}.ico)
    set(ORVANTA_RC_MANIFEST ${CMAKE_BINARY_DIR}/windows/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in
                   ${ORVANTA_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in
                   ${CMAKE_BINARY_DIR}/windows/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/windows/${target}.rc)
    set_source_files_properties(${CMAKE_BINARY_DIR}/windows/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${ORVANTA_RC_ICON};${ORVANTA_RC_MANIFEST}")
    add_dependencies(${target} orvanta_windows_icons)
endfunction()
