#pragma once
#include "common/module.h"

// Collection at the desk: receipt stock (books, sheets, lines), payment methods.
AreaModule collectionModule();
