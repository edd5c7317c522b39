# lumvex_add_library(<name> SOURCES <files...> [PUBLIC <targets...>] [PRIVATE <targets...>])
#
# A static library of lumvex's own code. With LUMVEX_BUILD_FUZZER, also <name>_fuzz: the same
# sources built for the fuzzer alone, with coverage feedback so that it can steer into their
# branches, and optimised, or their vector code runs too slowly to fuzz. It links the _fuzz build
# of each dependency that has one. The library itself, which the program and the tests use, is
# built as every other.
function(lumvex_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    if(NOT LUMVEX_BUILD_FUZZER)
        return()
    endif()
    set(fuzz_public)
    foreach(dependency IN LISTS ARG_PUBLIC)
        if(TARGET ${dependency}_fuzz)
            set(dependency ${dependency}_fuzz)
        endif()
        list(APPEND fuzz_public ${dependency})
    endforeach()
    add_library(${name}_fuzz STATIC EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${name}_fuzz PUBLIC ${fuzz_public} PRIVATE ${ARG_PRIVATE})
    target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer-no-link -O1)
endfunction()
