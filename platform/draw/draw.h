#pragma once
// The drawing room at a glance: the camera and the screen, sprites and sorting layers, the draw
// list a back end paints and the overlay pass. The UI that draws into it lives in platform/ui.
#include "platform/draw/camera.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/overlay.h"
#include "platform/draw/screen.h"
#include "platform/draw/sprite_renderer.h"
