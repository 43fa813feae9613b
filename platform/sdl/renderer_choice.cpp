/*
 * Decides between SDL's software and accelerated renderers and supplies the facts for that
 * decision. beforeCreation() needs no renderer, only the environment setting and the result of
 * gpuDevicePresent(). Once a renderer exists, the string from glRendererOf() can be given to
 * isSoftwareRasterizer() to judge what was really obtained.
 */
#include "platform/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace snack {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // The parameter is unsigned char because tolower() is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

}  // namespace

RendererChoice RendererChooser::beforeCreation(const char* forced, bool gpuDevicePresent) {
  // Case does not matter, and an unset, empty or unknown setting falls through to the device
  // check.
  const std::string force = forced ? lower(forced) : "";
  if (force == "software") return {RendererChoice::Kind::Software, std::string("forced by ") + kEnvironment + "=software"};
  if (force == "gpu" || force == "accelerated")
    return {RendererChoice::Kind::Accelerated, std::string("forced by ") + kEnvironment + "=" + force};
  if (!gpuDevicePresent) return {RendererChoice::Kind::Software, "no GPU device, so any GL would be a software rasterizer"};
  return {RendererChoice::Kind::Accelerated, "a GPU device is present"};
}

bool RendererChooser::isSoftwareRasterizer(std::string_view glRenderer) {
  const std::string name = lower(glRenderer);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

bool RendererChooser::gpuDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  // An empty /dev/dri does not count as a GPU; the NVIDIA node is then checked separately.
  if (std::filesystem::is_directory("/dev/dri", ec) && !std::filesystem::is_empty("/dev/dri", ec)) return true;
  return std::filesystem::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

std::string RendererChooser::glRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Also matches SDL's "opengles2" driver.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") == std::string_view::npos)
    return "";
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time, so this code needs no link to a GL library; a missing function or a
  // null result gives an empty string.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace snack
