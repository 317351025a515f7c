# The end-to-end test drives the real windows against the local development server binary.
if(TARGET avelora-sunucu AND TARGET tst_uctan_uca)
  add_dependencies(tst_uctan_uca avelora-sunucu)
  target_compile_definitions(tst_uctan_uca PRIVATE AVELORA_SUNUCU_PROGRAMI="$<TARGET_FILE:avelora-sunucu>")
endif()
