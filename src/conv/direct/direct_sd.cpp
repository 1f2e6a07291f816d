// Direct method instances of the sd data group.
#include "conv/direct/entries.h"

NUO_CC_DIRECT_DEFINE(sd, nuo::cc::group_sd)
