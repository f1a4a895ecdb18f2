#pragma once

// Convenience header: the whole maths module.
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
