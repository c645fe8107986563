#include "app/PopBoxDelegate.h"

void PopBoxDelegate::popBoxCallBack(int, int) { }
