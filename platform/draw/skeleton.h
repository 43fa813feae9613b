#pragma once
// Sprites made of parts on bones: the parts, and the helper that moves a whole character between
// sorting layers. The bones are animated by the animator (animation.h).
#include "platform/draw/skeleton_part.h"
