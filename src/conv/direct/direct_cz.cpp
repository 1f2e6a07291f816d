// Direct method instances of the cz data group.
#include "conv/direct/entries.h"

NUO_CC_DIRECT_DEFINE(cz, nuo::cc::group_cz)
