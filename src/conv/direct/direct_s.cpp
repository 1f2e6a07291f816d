// Direct method instances of the s data group.
#include "conv/direct/entries.h"

NUO_CC_DIRECT_DEFINE(s, nuo::cc::group_s)
