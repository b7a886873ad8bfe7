// SPDX-License-Identifier: MIT
// The application's style: the platform's default one, except that the tool-bar extension
// icons (which a menu bar asks for when it is made, and shows only when its menus do not fit)
// are fetched when first drawn. Fetching them makes Qt's image reader load every image format
// plugin, which would otherwise cost the start-up that time and memory.
#pragma once

class QStyle;

namespace controls {

QStyle* MakeApplicationStyle();

} // namespace controls
