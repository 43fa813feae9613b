#pragma once
// Writes what a renderer has drawn to a PNG file.
#include <SDL.h>

#include <string>

namespace snack {

// Reads the renderer's whole output (before it is presented) and writes it to path as PNG,
// creating missing parent folders. False and *error ("cannot write screenshot <path>: <reason>").
bool writeRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error);

}  // namespace snack
