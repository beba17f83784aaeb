# cmake -DBUILD=<Windows build folder> -DSOURCE=<source folder> -P cmake/win_package.cmake
# The Windows package: BUILD/tomedesk-<version>-win64.zip holding
#   tomedesk.exe            the program, stripped (it is static already)
#   LICENSE
#   Anleitung.html          the guide for Windows sellers (docs/anleitung-windows.md),
#                           made by cmark-gfm, so that a double click opens it
#                           in the browser
#   docs/                   the formats of the files the program reads and writes
#   demo/                   the demo's files (CR LF kept) with a tomedesk.exe of
#                           its own, so that a double click there runs the demo
# The version is the program's own (state/run_constants.h).
file(STRINGS ${SOURCE}/state/run_constants.h version REGEX "kProgramVersion = ")
string(REGEX MATCH "[0-9]+\\.[0-9]+" version "${version}")
set(name tomedesk-${version}-win64)
set(stage ${BUILD}/package/${name})
file(REMOVE_RECURSE ${BUILD}/package)
file(MAKE_DIRECTORY ${stage}/docs)

find_program(strip NAMES x86_64-w64-mingw32-strip REQUIRED)
execute_process(COMMAND ${strip} -o ${stage}/tomedesk.exe ${BUILD}/tomedesk.exe COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${SOURCE}/LICENSE DESTINATION ${stage})
include(${SOURCE}/cmake/guide_html.cmake)
guide_html(${SOURCE}/docs/anleitung-windows.md ${stage}/Anleitung.html)
file(GLOB formats ${SOURCE}/docs/*_format.md)
file(COPY ${formats} DESTINATION ${stage}/docs)
# file(COPY) copies bytes: the demo's CR LF stay.
file(COPY ${SOURCE}/examples/demo/ DESTINATION ${stage}/demo)
file(COPY ${stage}/tomedesk.exe DESTINATION ${stage}/demo)

set(zip ${BUILD}/${name}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${name}
                WORKING_DIRECTORY ${BUILD}/package COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "The Windows package is ${zip}")
