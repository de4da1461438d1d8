# Placeholder until the media generation lands: an empty resources target.
add_custom_target(countlark_resources ALL COMMAND ${CMAKE_COMMAND} -E make_directory ${COUNTLARK_RESOURCES_DIR})
set(COUNTLARK_MEDIA_SOURCES)
