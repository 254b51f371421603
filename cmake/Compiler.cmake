set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")

include_directories(${PROJECT_SOURCE_DIR})
# Without contraction, floating point gives the same result in every build.
add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off -fno-semantic-interposition)
# Off only where a user builds to run, so that a newer compiler's new warnings cannot stop them.
option(WENDREL_WARNINGS_AS_ERRORS "Stop the build at any warning" ON)
if(WENDREL_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
add_link_options(LINKER:--as-needed)

set(WENDREL_SANITIZERS "" CACHE STRING "Value for -fsanitize=, or empty")
if(WENDREL_SANITIZERS)
  # GCC's flow warnings misfire inside the standard library once it is instrumented; the release
  # build keeps them.
  add_compile_options(-fsanitize=${WENDREL_SANITIZERS} -fno-sanitize-recover=all
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=${WENDREL_SANITIZERS})
endif()
