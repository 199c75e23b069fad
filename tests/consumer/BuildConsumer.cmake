# Configures, builds and runs the consumer project against this source tree, in a folder of its own.
foreach(step configure build)
    if(step STREQUAL configure)
        set(command ${CMAKE_COMMAND} -S ${SOURCE}/tests/consumer -B ${BINARY} -G ${GENERATOR}
            -DPACEWELL_SOURCE_DIR=${SOURCE} -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=Debug
            -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
    else()
        set(command ${CMAKE_COMMAND} --build ${BINARY})
    endif()
    execute_process(COMMAND ${command} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The consumer project failed to ${step}.")
    endif()
endforeach()
execute_process(COMMAND ${BINARY}/consumer RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The consumer program failed: ${result}")
endif()
