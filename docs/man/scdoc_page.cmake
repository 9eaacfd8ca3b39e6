# One manual page: scdoc turns SOURCE into PAGE, dated EPOCH (seconds since 1970) rather than
# today so that the same sources make the same page, and gzip compresses it to PAGE.gz without
# a file name or time in it.
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${SOURCE} OUTPUT_FILE ${PAGE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${PAGE})
    message(FATAL_ERROR "scdoc could not read ${SOURCE}")
endif()
execute_process(COMMAND gzip -9nf ${PAGE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${PAGE}")
endif()
