fa_add_test(tst_maintenance DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_maintenance.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tst_maintenance_fixture.h)
fa_add_test(tst_maintenancewindows DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_maintenancewindows.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tst_maintenance_fixture.h
            ${CMAKE_CURRENT_LIST_DIR}/../register/AssetListDriver.h)
fa_add_test(tst_gatepasses DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gatepasses.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GatePassFixture.h)
fa_add_test(tst_gatepasswindows DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gatepasswindows.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GatePassFixture.h ${CMAKE_CURRENT_LIST_DIR}/../register/AssetListDriver.h)
