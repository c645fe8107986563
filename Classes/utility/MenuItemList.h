#pragma once

#include <cstdarg>

namespace plat {
class Array;
class MenuItem;
}  // namespace plat

// The items of a menu factory's null-terminated argument list -- `first`,
// then the rest up to the first null -- in a new autoreleased array. A null
// `first` gives an empty array.
plat::Array* menuItemArrayFromList(plat::MenuItem* first, va_list rest);
