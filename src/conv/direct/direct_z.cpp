// Direct method instances of the z data group.
#include "conv/direct/entries.h"

NUO_CC_DIRECT_DEFINE(z, nuo::cc::group_z)
