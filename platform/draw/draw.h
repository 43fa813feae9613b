#pragma once
// Drawing and UI: sprites and sorting layers, the camera, canvases, UI images, texts and buttons,
// their touch handling, the overlay pass, and the draw list a back end renders.
#include "platform/draw/camera.h"
#include "platform/ui/canvas.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/overlay.h"
#include "platform/draw/screen.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
