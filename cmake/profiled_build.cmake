# Builds the program as it ships, optimised by a profile, in one folder:
#
#   cmake -DBUILD=<folder> [-DOPTIONS=<cache options, ;-separated>]
#         [-DTARGETS=<targets, ;-separated>] [-DJOBS=<n>] -P cmake/profiled_build.cmake
#
# With GCC it first builds a program that counts its branches and lets it
# convert a generated 5 MB export (other invented books than the
# benchmark's); then the program is compiled again knowing which way the
# branches of the byte loop and the page lines went, which takes about a
# sixth off a run. With another compiler the folder gets a plain Release
# build. The flags of both steps come from cmake/profile_step.cmake, which
# this script adds to the project. Both steps take the hardening flags of
# dpkg-buildflags, as a distribution builds its packages (stack protector,
# _FORTIFY_SOURCE, PIE, RELRO and BIND_NOW); without dpkg-buildflags
# (apt-get install dpkg-dev) the program is built without them, and says so.
#
# A folder whose program was trained on the sources as they are now is only
# brought up to date (TARGETS it lacks are built): nothing is compiled again.
cmake_minimum_required(VERSION 3.25)
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(NOT BUILD)
  message(FATAL_ERROR "BUILD names the build folder")
endif()
get_filename_component(build ${BUILD} ABSOLUTE)
if(NOT TARGETS)
  set(TARGETS tomedesk)
endif()
if(NOT JOBS)
  cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGV " " command)
    message(FATAL_ERROR "failed (${status}): ${command}")
  endif()
endfunction()

# The flags dpkg-buildflags gives with every hardening feature on, as
# cache options; a distribution's own DEB_*FLAGS_APPEND settings are kept.
function(hardening_options into)
  find_program(dpkg_buildflags dpkg-buildflags)
  if(NOT dpkg_buildflags)
    message(STATUS "dpkg-buildflags not found (apt-get install dpkg-dev): "
                   "the program is built without the distribution's hardening flags")
    set(${into} "" PARENT_SCOPE)
    return()
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${dpkg_buildflags} --get ${kind}
                    WORKING_DIRECTORY ${root} OUTPUT_VARIABLE ${kind}
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "failed (${status}): dpkg-buildflags --get ${kind}")
    endif()
  endforeach()
  # Release's -O3 comes after the -O2 of these flags, and wins.
  set(${into} "-DCMAKE_CXX_FLAGS=${CPPFLAGS} ${CXXFLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LDFLAGS}"
      PARENT_SCOPE)
endfunction()

function(configure step)
  run(${CMAKE_COMMAND} -S ${root} -B ${build} -DCMAKE_BUILD_TYPE=Release -DTOMEDESK_TESTS=OFF
      -DCMAKE_PROJECT_tomedesk_INCLUDE=${root}/cmake/profile_step.cmake -DTOMEDESK_PROFILE=${step}
      ${hardening} ${OPTIONS})
endfunction()

# One digest of everything the program and the export generator could be
# compiled from (the tests and the fuzz targets left out), and of the
# options: a training run counts the branches of exactly this code.
function(sources_digest into)
  file(GLOB inputs RELATIVE ${root} ${root}/CMakeLists.txt ${root}/cmake/*.cmake ${root}/*/*.cpp ${root}/*/*.h)
  list(FILTER inputs EXCLUDE REGEX "^(tests|fuzz)/|_test\\.cpp$")
  set(listing "${hardening} ${OPTIONS}\n")
  foreach(input ${inputs})
    file(SHA256 ${root}/${input} digest)
    string(APPEND listing "${input} ${digest}\n")
  endforeach()
  string(SHA256 digest "${listing}")
  set(${into} ${digest} PARENT_SCOPE)
endfunction()

# Builds a program that counts its branches, lets it convert the training
# export and configures the folder to compile knowing the counts.
function(train)
  configure(generate)
  file(READ ${build}/profile_step.txt step)
  if(NOT step STREQUAL "generate")
    return()
  endif()
  run(${CMAKE_COMMAND} --build ${build} -j ${JOBS} --target tomedesk generate_export)
  set(counts ${build}/profile)
  set(training ${build}/profile-training)
  file(REMOVE_RECURSE ${counts} ${training})
  run(${build}/generate_export --seed=7 ${training} 5000000)
  execute_process(COMMAND ${build}/tomedesk WORKING_DIRECTORY ${training}
                  OUTPUT_FILE ${training}/console.txt ERROR_FILE ${training}/hints.txt
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the training run failed (${status})")
  endif()
  file(REMOVE_RECURSE ${training})
  configure(use)
endfunction()

hardening_options(hardening)
set(trained_on ${build}/profile_sources.txt)
sources_digest(digest)
set(previous "")
if(EXISTS ${trained_on})
  file(READ ${trained_on} previous)
endif()
if(NOT previous STREQUAL digest)
  file(REMOVE ${trained_on})
  train()
endif()
run(${CMAKE_COMMAND} --build ${build} -j ${JOBS} --target ${TARGETS})
file(WRITE ${trained_on} ${digest})
