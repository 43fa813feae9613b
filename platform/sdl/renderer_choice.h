#pragma once
// Which SDL renderer a window gets, and why.
//
// Design note. An accelerated renderer is the cheapest only on a real GPU. Where the only GL is
// a software rasterizer (Mesa's llvmpipe under a virtual display, a machine without a GPU
// driver), drawing through GL costs several times SDL's own software renderer, so the window
// gets the software renderer, presented straight through the window system's shared-memory
// image instead of through GL. The choice:
//   1. SNACK_RENDERER=software or SNACK_RENDERER=gpu in the environment forces it;
//   2. on Linux, no GPU device node (/dev/dri/*, /dev/nvidia*): software, without making a GL
//      context at all (that alone costs tens of milliseconds of start);
//   3. else an accelerated renderer, kept unless its GL_RENDERER names a software rasterizer.
// The reason goes to the log with the renderer's name.
#include <SDL.h>

#include <string>
#include <string_view>

namespace snack {

struct RendererChoice {
  enum class Kind { Software, Accelerated };
  Kind kind = Kind::Accelerated;
  std::string reason;  // e.g. "no GPU device", "forced by SNACK_RENDERER=software"
};

class RendererChooser {
 public:
  static constexpr const char* kEnvironment = "SNACK_RENDERER";

  // The choice before any renderer exists (steps 1 and 2): software or "try accelerated".
  // forced is the environment setting (null: unset); gpuDevicePresent what the machine has.
  static RendererChoice beforeCreation(const char* forced, bool gpuDevicePresent);
  // True when a GL_RENDERER string names a software rasterizer (llvmpipe, softpipe, swrast,
  // SwiftShader, "Software Rasterizer").
  static bool isSoftwareRasterizer(std::string_view glRenderer);
  // Whether the machine shows a GPU device node; always true off Linux, where step 2 does not apply.
  static bool gpuDevicePresent();
  // The GL_RENDERER string of renderer's current GL context; empty for renderers without GL.
  static std::string glRendererOf(SDL_Renderer* renderer);
};

}  // namespace snack
