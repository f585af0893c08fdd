# The training run of the instrumented compiler (cmake -P; the variables come
# from CMakeLists.txt): it compiles a large generated program and the fixed
# list of train_sources.cmake into counts in COUNTS_DIR, then writes STAMP.
# Every training program must compile without an error: counts of a run
# that went wrong would steer the optimization by a path a good program
# never takes.
include(${CMAKE_CURRENT_LIST_DIR}/train_sources.cmake)

file(GLOB old_counts ${COUNTS_DIR}/*.gcda)
if(old_counts)
  file(REMOVE ${old_counts})  # counts of an earlier build would be added to
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# A seed of its own, so that the benchmark's program is not the one trained on.
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/bench/genbench.py --seed 101
                        -o ${WORK_DIR}/large.u RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "train.cmake: the training program could not be made")
endif()
list(TRANSFORM uvoc_training_sources PREPEND ${SOURCE_DIR}/)
foreach(source ${WORK_DIR}/large.u ${uvoc_training_sources})
  execute_process(COMMAND ${PROGRAM} -o ${WORK_DIR}/out.ua ${source}
                  WORKING_DIRECTORY ${WORK_DIR} OUTPUT_VARIABLE printed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "train.cmake: the training run failed on ${source}:\n${printed}")
  endif()
endforeach()

file(GLOB counts ${COUNTS_DIR}/*.gcda)
if(NOT counts)
  message(FATAL_ERROR "train.cmake: the training run left no counts")
endif()
file(WRITE ${STAMP} "// The profile of uvoc's training run is in place.\n")
