#include "framework/CmdUIPass.h"

namespace {

int g_depth = 0;
UINT g_passes = 0;

}  // namespace

CCmdUIPass::CCmdUIPass() {
  if (g_depth++ == 0) ++g_passes;
}

CCmdUIPass::~CCmdUIPass() { --g_depth; }

UINT CCmdUIPass::Current() { return g_depth > 0 ? g_passes : 0; }
