fa_add_test(tst_gatepasses DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gatepasses.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GatePassFixture.h)
fa_add_test(tst_gatepasswindows DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gatepasswindows.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GatePassFixture.h)
