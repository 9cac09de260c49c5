fa_add_test(tst_purchaseorders DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_purchaseorders.cpp
            ${CMAKE_CURRENT_LIST_DIR}/OrderFixture.h)
fa_add_test(tst_frmpodetail DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmpodetail.cpp
            ${CMAKE_CURRENT_LIST_DIR}/OrderFixture.h)
target_compile_definitions(tst_frmpodetail PRIVATE FA_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports")
fa_add_test(tst_orderregister DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_orderregister.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RegisterFixture.h)
target_compile_definitions(tst_orderregister PRIVATE FA_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports")
fa_add_test(tst_orderlines DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_orderlines.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RegisterFixture.h)
fa_add_test(tst_editedmeanwhile DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_editedmeanwhile.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RegisterFixture.h)
