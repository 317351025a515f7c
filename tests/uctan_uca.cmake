# The end-to-end tests drive the real windows against the local development server binary,
# which the shared helper YerelSunucu starts. Only that one source learns the path, so the
# helpers' precompiled header stays valid for every test.
if(TARGET avelora-sunucu)
  set_source_files_properties(destek/yerel_sunucu.cpp PROPERTIES
    COMPILE_DEFINITIONS "AVELORA_SUNUCU_PROGRAMI=\"$<TARGET_FILE:avelora-sunucu>\""
    SKIP_PRECOMPILE_HEADERS ON)
  foreach(hedef test_pencere test_dosya test_ajanda test_bugun test_finans test_yazi test_yapay_zeka test_destek_sayfasi test_topluluk test_baglantilar test_raporlar
                test_hesaplama test_notlar test_kutuphane test_rehber)
    add_dependencies(${hedef} avelora-sunucu)
  endforeach()
endif()
