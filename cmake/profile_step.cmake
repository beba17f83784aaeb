# One step of a build optimised by a profile, added to the main project by
# cmake/profiled_build.cmake (as CMAKE_PROJECT_tomedesk_INCLUDE); the main
# CMakeLists.txt knows nothing of it. TOMEDESK_PROFILE names the step:
#
#   generate  a program that counts its branches into TOMEDESK_PROFILE_DIR;
#   use       the program compiled knowing which way they went.
#
# Only a GCC Release build takes a step; another build stays plain. The step
# taken is written to profile_step.txt in the build folder for the script.
# Both steps must build in the same folder: the counts of a function local
# to a file are found by the path of its object.
set(TOMEDESK_PROFILE "" CACHE STRING "Profile step of a Release build with GCC: generate, use or empty")
set(TOMEDESK_PROFILE_DIR "${CMAKE_BINARY_DIR}/profile")
set(tomedesk_profile_step "${TOMEDESK_PROFILE}")
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(tomedesk_profile_step "")
endif()
file(WRITE "${CMAKE_BINARY_DIR}/profile_step.txt" "${tomedesk_profile_step}")

if(tomedesk_profile_step STREQUAL "generate")
  # The writer thread runs beside the run's own: its counts are updated atomically.
  add_compile_options(-fprofile-generate -fprofile-dir=${TOMEDESK_PROFILE_DIR} -fprofile-update=prefer-atomic)
  add_link_options(-fprofile-generate)
elseif(tomedesk_profile_step STREQUAL "use")
  # Code the training run did not reach is optimised as without a profile.
  add_compile_options(-fprofile-use -fprofile-dir=${TOMEDESK_PROFILE_DIR} -fprofile-partial-training
                      -Wno-missing-profile)
  # A profile older than the code (a rebuild by hand after an edit) is only
  # a hint: its complaints stay warnings, also with -DTOMEDESK_WERROR=ON.
  # Some have no option of their own, and the project's -Werror comes after
  # the options above, so -Wno-error is put after it once the project has
  # made its targets. The same code builds with -Werror and no profile in
  # every test build.
  cmake_language(DEFER CALL tomedesk_profile_complaints_warn)
elseif(NOT tomedesk_profile_step STREQUAL "")
  message(FATAL_ERROR "TOMEDESK_PROFILE is generate, use or empty, not ${TOMEDESK_PROFILE}")
endif()

function(tomedesk_profile_complaints_warn)
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$")
      target_compile_options(${target} PRIVATE -Wno-error)
    endif()
  endforeach()
endfunction()
