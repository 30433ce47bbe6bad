// CCmdUIPass: one pass of the framework over the commands of menus and bars to bring their states
// up to date (at idle time, and before a menu opens). Nothing a command's update handler looks at
// changes during a pass, so a handler may keep what it worked out for one command for the others
// of the same pass (Current) instead of working it out again for each of a hundred menu items.
// Passes nest; the outermost one counts. User-interface thread only.
#pragma once

#include <windows.h>

class CCmdUIPass {
public:
  CCmdUIPass();
  ~CCmdUIPass();
  CCmdUIPass(const CCmdUIPass&) = delete;
  CCmdUIPass& operator=(const CCmdUIPass&) = delete;

  // A number of the pass under way that no other pass had, or 0 outside every pass.
  static UINT Current();
};
