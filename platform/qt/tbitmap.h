#pragma once

#include "picture/picture.h"

// A bitmap as a picture holds it.
using TBitmap = Picture;
