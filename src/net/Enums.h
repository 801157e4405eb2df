#pragma once
// The shared enumerations of the game: resource, attribute, quality, item, equipment-slot, class
// and country kinds. Their numbers travel on the wire (a resource kind or a country as one byte)
// and stand in the configuration tables (an attribute is named in a cell by its number), so the
// values are part of the protocol and of the table format and never change.
#include "src/net/AttributeType.h"
#include "src/net/EnumValue.h"
#include "src/net/HeroEnums.h"
#include "src/net/ItemEnums.h"
#include "src/net/ResType.h"
