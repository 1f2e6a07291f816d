// Direct method instances of the c data group.
#include "conv/direct/entries.h"

NUO_CC_DIRECT_DEFINE(c, nuo::cc::group_c)
