find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Qt5 REQUIRED COMPONENTS Widgets Test)
find_package(nlohmann_json REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(PangoCairo REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(Rsvg REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(PangoFontconfig REQUIRED IMPORTED_TARGET pangofc fontconfig)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(Zlib REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(Jpeg REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

# Finding a module does not link it: each target names the ones it uses.
find_package(VTK 9 REQUIRED COMPONENTS
  CommonCore CommonDataModel FiltersCore FiltersGeneral FiltersSources GUISupportQt IOImage
  InteractionStyle InteractionWidgets RenderingAnnotation RenderingCore RenderingFreeType
  RenderingOpenGL2)
