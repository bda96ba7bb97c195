# Precompiled Qt headers. The libraries reuse one precompiled header; each test folder has its own, since
# Qt Test's headers read definitions that name the folder. A compiler that cannot use a precompiled header
# includes the headers normally, so this only changes how long a build takes.
option(RIBOLTA_PRECOMPILED_HEADERS "Precompile the common Qt headers" ON)

if(RIBOLTA_PRECOMPILED_HEADERS)
    add_library(ribolta_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_unit.cpp)
    target_link_libraries(ribolta_pch PUBLIC Qt6::Widgets)
    target_precompile_headers(ribolta_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/qt_widgets_pch.h)
endif()

# A library of the program (it must use Qt Widgets) reuses the common precompiled header.
function(ribolta_use_pch target)
    if(RIBOLTA_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ribolta_pch)
    endif()
endfunction()

# A test reuses the precompiled header of its folder, made the first time a folder asks for it.
function(ribolta_use_test_pch target)
    if(NOT RIBOLTA_PRECOMPILED_HEADERS)
        return()
    endif()
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(pch_target ribolta_test_pch_${folder})
    if(NOT TARGET ${pch_target})
        add_executable(${pch_target} ${CMAKE_SOURCE_DIR}/cmake/pch_main.cpp)
        target_link_libraries(${pch_target} PRIVATE Qt6::Test Qt6::Widgets Qt6::Network)
        target_include_directories(${pch_target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake)
        target_compile_definitions(${pch_target} PRIVATE
            RIBOLTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
            RIBOLTA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
        target_precompile_headers(${pch_target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/qt_test_pch.h)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch_target})
endfunction()
