# The game's own components, one class per .h/.cpp pair, in the folders of their subsystem.
add_library(snack_game STATIC
  game/registration.cpp
)
add_library(snack::game ALIAS snack_game)
target_include_directories(snack_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(snack_game PUBLIC snack::platform PRIVATE snack_warnings)
