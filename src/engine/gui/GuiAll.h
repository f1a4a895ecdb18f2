#pragma once

// Convenience header: the whole GUI module.
#include "engine/gui/Canvas.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/gui/GuiSkin.h"
#include "engine/gui/GuiStyle.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiButton.h"
#include "engine/gui/UiEventSystem.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiRect.h"
#include "engine/gui/UiSlider.h"
#include "engine/gui/UiText.h"
#include "engine/gui/UiToggle.h"
