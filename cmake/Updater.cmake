# The updater's files in the application folder:
# - bin/Sparkle.framework/Info.ini: the framework folder's manifest, beside the executable;
# - Resources/Info.ini: the application settings, with the feed address (key SUFeedURL).
# The feed address is the maker's site (i18n/Maker.h, the one place it is written) plus the
# feed's path below. Needs COUNTLARK_BUNDLE_DIR, COUNTLARK_RESOURCES_DIR and the target
# countlark_resources.

get_filename_component(_updater_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_updater_maker ${_updater_root}/i18n/Maker.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_updater_maker})

file(STRINGS ${_updater_maker} _updater_site_line REGEX "kSiteAddress")
if(NOT _updater_site_line MATCHES "\"(https://[^\"/]+)\"")
  message(FATAL_ERROR "i18n/Maker.h: kSiteAddress must be an https address without a path")
endif()
set(COUNTLARK_FEED_URL "${CMAKE_MATCH_1}/Contents/countlark-appcast.xml")

set(_updater_generated ${CMAKE_BINARY_DIR}/generated/updater)
file(CONFIGURE OUTPUT ${_updater_generated}/framework/Info.ini CONTENT
"# Countlark updater framework
FormatVersion=1
")
file(CONFIGURE OUTPUT ${_updater_generated}/settings/Info.ini CONTENT
"# Countlark application settings
SUFeedURL=${COUNTLARK_FEED_URL}
")

set(_updater_framework_dir ${COUNTLARK_BUNDLE_DIR}/bin/Sparkle.framework)
add_custom_command(
  OUTPUT ${_updater_framework_dir}/Info.ini
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_updater_framework_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${_updater_generated}/framework/Info.ini ${_updater_framework_dir}/Info.ini
  DEPENDS ${_updater_generated}/framework/Info.ini
  COMMENT "Updater framework folder")
add_custom_command(
  OUTPUT ${COUNTLARK_RESOURCES_DIR}/Info.ini
  COMMAND ${CMAKE_COMMAND} -E make_directory ${COUNTLARK_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${_updater_generated}/settings/Info.ini ${COUNTLARK_RESOURCES_DIR}/Info.ini
  DEPENDS ${_updater_generated}/settings/Info.ini
  COMMENT "Application settings")
add_custom_target(countlark_updater_files
  DEPENDS ${_updater_framework_dir}/Info.ini ${COUNTLARK_RESOURCES_DIR}/Info.ini)
# Whatever needs the built application folder depends on countlark_resources.
add_dependencies(countlark_resources countlark_updater_files)

# Installed with its layout; Resources/Info.ini goes with the Resources folder.
install(DIRECTORY ${_updater_framework_dir} DESTINATION Countlark/bin)
