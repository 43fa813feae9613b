#pragma once
// Animation: the animator (named states, bool parameters, transitions, enabled flag) and the
// clip data it plays (states, tracks, keys). Scene data shape: docs/animation.md.
#include "platform/draw/animation_clip.h"
#include "platform/draw/animator.h"
