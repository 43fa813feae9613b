#pragma once
// Drawing and UI: sprites and sorting layers, the camera, canvases, UI images, texts and buttons,
// their touch handling, the overlay pass, and the draw list a back end renders.
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_button.h"
#include "platform/ui_events.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
