/*
 * Names a type through `TypeName`, for the singletons' notes and objects.
 */
#include "foundation/singleton.h"

#include "engine/base/strings.h"

std::string OrvaneFramework::FullNameOf(const std::type_info& type) { return TypeName(type); }
