# The symbols of both programs' screens, one SVG drawing each in assets/symbols/, drawn in
# "currentColor" so that widgets/Symbols.cpp tints them for the palette when it loads them.
# They are built once, into the resources of the widgets library both programs link.
set(glimmox_symbol_files
  building.2.svg
  chart.bar.fill.svg
  chart.line.uptrend.xyaxis.svg
  circle.svg
  dollarsign.circle.svg
  exclamationmark.triangle.svg
  house.svg
  list.bullet.svg
  percent.svg
  plus.svg
  shield.svg
  sparkles.svg
  square.grid.3x3.svg
  tablecells.svg
  trash.svg
)
list(TRANSFORM glimmox_symbol_files PREPEND ${CMAKE_CURRENT_LIST_DIR}/symbols/)
set(glimmox_symbol_folder ${CMAKE_CURRENT_LIST_DIR}/symbols)
# The application's icon, also the source of the hicolor PNGs that packaging/ renders.
set(glimmox_app_icon_svg ${CMAKE_CURRENT_LIST_DIR}/../packaging/org.glimmox.GlimmoxStarvelApp.svg)
