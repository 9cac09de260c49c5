fa_add_test(tst_purchaserequests DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_purchaserequests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RequestFixture.h)
fa_add_test(tst_requestwindows DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_requestwindows.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RequestFixture.h)
target_compile_definitions(tst_requestwindows PRIVATE FA_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports")
fa_add_test(tst_pendingrequests DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pendingrequests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RequestFixture.h)
fa_add_test(tst_pendingwindows DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pendingwindows.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RequestFixture.h)
